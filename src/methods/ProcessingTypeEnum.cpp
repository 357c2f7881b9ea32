/*
 * Registers the display texts of the processing types under one enumeration id when they are first
 * needed, and looks a type's text up there.
 */
#include "ProcessingTypeEnum.h"

#include <base/data/FieldDef.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

namespace ProcessingTypeEnum {

namespace {

constexpr int kLcType = 1;

} // namespace

int Id()
{
    // A static local is initialised once, at the first call, so later calls just answer the id.
    static const int id = [] {
        EnumDefs types;
        types.emplace_back(kLcType, Resources::string(IDS_PROCESSING_TYPE_LC));
        types.emplace_back(ProcMeth::kGpcType, Resources::string(IDS_PROCESSING_TYPE_GPC));
        types.emplace_back(ProcMeth::kGpcvType, Resources::string(IDS_PROCESSING_TYPE_GPCV));
        types.emplace_back(ProcMeth::kPdaType, Resources::string(IDS_PROCESSING_TYPE_PDA));
        types.emplace_back(ProcMeth::kMsType, Resources::string(IDS_PROCESSING_TYPE_MS));
        EnumDefs::Register(kEnumId, types);
        return kEnumId;
    }();
    return id;
}

CString Text(int processingType)
{
    // Calling Id() here makes sure the texts are registered before they are looked up.
    const EnumDefs types = EnumDefs::Lookup(Id());
    const CString* text = types.GetText(processingType);
    return text != nullptr ? *text : CString();
}

} // namespace ProcessingTypeEnum
