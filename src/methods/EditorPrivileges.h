// The rights the method editor checks: storing instrument methods, method sets and processing methods.
#pragma once

inline constexpr int kInstrumentMethodPrivilege = 37;
inline constexpr int kMethodSetPrivilege = 39;
inline constexpr int kProcessingMethodPrivilege = 40;
