// The method set the connected system runs without a user: a BMethSet built from the run-samples
// document, either from the instrument method of the method set the system last reported or with one
// setup per configured instrument.
#pragma once

class BMethSet;
class CDrummelinDoc;

// Fills `set`; with fromCurrentMethod the method set named by the last status (when it exists) gives the
// setups.
void BuildSystemMethodSet(BMethSet& set, CDrummelinDoc& document, bool skipProcessingMethods,
                          bool fromCurrentMethod);
