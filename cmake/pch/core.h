// Precompiled header for libraries that use the standard library and Qt Core at most.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#ifdef __cplusplus
#include <QtCore/QByteArray>
#include <QtCore/QString>
#endif
