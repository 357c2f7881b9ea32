/*
 * Lets the user edit the parameters of a UV or MS spectrum search in a SearchParam owned by the
 * caller. Each dialog class supplies a table of field definitions, with limits and choices, and a
 * map from controls to fields; the shared exchange moves the values by them and then checks the
 * order of the range. Edit reports whether the dialog was closed with OK.
 */
#include "SpectrumMatchParamDlg.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ModelFields.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewlibraries_ids.h>

namespace {

// The widest smoothing a search offers: wider would flatten the bands that tell spectra apart.
constexpr int kMatchParamMaxSmoothing = 25;

// Takes a generic field definition for the member and then sets its limits; nullable decides
// whether the field may be left empty.
FieldDef matchParamNumber(int id, double SearchParam::*member, int decimals, double minimum, double maximum,
                          bool nullable)
{
    FieldDef def = ModelFields::Field(id, member, "", "", "", 9, decimals);
    def.minimum = minimum;
    def.maximum = maximum;
    def.nullable = nullable;
    return def;
}

FieldDef matchParamHits(int id)
{
    FieldDef def = ModelFields::Field(id, &SearchParam::hitCount, "", "", "", 3, 0);
    def.minimum = 1;
    def.maximum = SearchParam::kMaxHits;
    def.nullable = false;
    return def;
}

// Offers a fixed list of codes with their names. A code need not match its position in the list:
// the second smoothing choice has code 3.
FieldDef matchParamChoice(int id, int SearchParam::*member, std::vector<std::pair<int, CString>> names)
{
    FieldDef def = ModelFields::Coded(id, member, "", "", "", {});
    for (auto& [code, name] : names)
        def.enumDefs.emplace_back(code, name);
    def.readOnly = false;
    def.nullable = false;
    return def;
}

CString matchParamNumberText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

SpectrumMatchParamDlg::SpectrumMatchParamDlg(UINT templateId, SearchParam& params, CWnd* parent)
    : MDialog(templateId, parent), m_params(params)
{
}

bool SpectrumMatchParamDlg::Edit()
{
    return DoModal() == IDOK;
}

// Both dialogs exchange their data here. rangeEnd is the control to return to after a wrong range,
// not a value, and caption is the string id of the message's title.
void SpectrumMatchParamDlg::exchange(CDataExchange* pDX, const FieldDefs& defs, const std::vector<IdMap>& map,
                                     int rangeEnd, UINT caption)
{
    MDialog::DoDataExchange(pDX);
    DDX_Fields(pDX, &m_params, defs, map);
    // The range is compared only on the way back from the controls, and only if both ends are set.
    // 250 to 400 passes, while 400 to 250 and 250 to 250 are refused.
    if (!pDX->m_bSaveAndValidate || m_params.rangeStart == SearchParam::kWholeSpectrum ||
        m_params.rangeEnd == SearchParam::kWholeSpectrum || m_params.rangeStart < m_params.rangeEnd)
        return;
    CMessageBoxWnd box(Resources::string(IDS_SEARCH_RANGE_ORDER), Resources::string(kw::res::StringId(caption)),
                       MB_OK | MB_ICONEXCLAMATION, 0, this);
    box.DoModal();
    pDX->PrepareEditCtrl(rangeEnd);
    // Fail throws out of the exchange, so the dialog stays open with the focus on the range's end.
    pDX->Fail();
}

PDASpectrumMatchParamDlg::PDASpectrumMatchParamDlg(SearchParam& params, CWnd* parent)
    : SpectrumMatchParamDlg(IDD_UV_SEARCH_PARAMETERS, params, parent)
{
}

const FieldDefs& PDASpectrumMatchParamDlg::GetFieldDefs()
{
    // Built on the first call and shared by later ones, so the texts are read from the resources
    // once.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(matchParamNumber(IDC_UV_SEARCH_RANGE_START, &SearchParam::rangeStart, 1, 100.0, 1100.0, true));
        d.Append(matchParamNumber(IDC_UV_SEARCH_RANGE_END, &SearchParam::rangeEnd, 1, 100.0, 1100.0, true));
        d.Append(matchParamHits(IDC_UV_SEARCH_HITS));
        d.Append(matchParamNumber(IDC_UV_SEARCH_THRESHOLD, &SearchParam::matchThreshold, 1, 0.0, 1000.0, false));
        std::vector<std::pair<int, CString>> widths{{0, Resources::string(IDS_SEARCH_NONE)}};
        // After the entry for none come the odd widths 3, 5 and so on up to 25; an odd window has
        // a middle point to centre on.
        for (int width = 3; width <= kMatchParamMaxSmoothing; width += 2)
            widths.emplace_back(width, matchParamNumberText(width));
        d.Append(matchParamChoice(IDC_UV_SEARCH_SMOOTHING, &SearchParam::smoothWidth, widths));
        d.Append(matchParamChoice(IDC_UV_SEARCH_DERIVATIVE, &SearchParam::derivative,
                                  {{0, Resources::string(IDS_SEARCH_NONE)}, {1, "1"}, {2, "2"}}));
        d.Append(matchParamChoice(IDC_UV_SEARCH_MEASURE, &SearchParam::uvMeasure,
                                  {{0, Resources::string(IDS_SEARCH_CONTRAST_ANGLE)},
                                   {1, Resources::string(IDS_SEARCH_CORRELATION)}}));
        return d;
    }();
    return defs;
}

void PDASpectrumMatchParamDlg::DoDataExchange(CDataExchange* pDX)
{
    // The field definitions use the control ids as their own ids, so each id maps to itself. A
    // field added to GetFieldDefs needs its pair here too.
    static const std::vector<IdMap> map = {
        {IDC_UV_SEARCH_RANGE_START, IDC_UV_SEARCH_RANGE_START}, {IDC_UV_SEARCH_RANGE_END, IDC_UV_SEARCH_RANGE_END},
        {IDC_UV_SEARCH_HITS, IDC_UV_SEARCH_HITS},               {IDC_UV_SEARCH_THRESHOLD, IDC_UV_SEARCH_THRESHOLD},
        {IDC_UV_SEARCH_SMOOTHING, IDC_UV_SEARCH_SMOOTHING},     {IDC_UV_SEARCH_DERIVATIVE, IDC_UV_SEARCH_DERIVATIVE},
        {IDC_UV_SEARCH_MEASURE, IDC_UV_SEARCH_MEASURE},
    };
    exchange(pDX, GetFieldDefs(), map, IDC_UV_SEARCH_RANGE_END, IDS_UV_SEARCH_TITLE);
}

MSSpectrumMatchParamDlg::MSSpectrumMatchParamDlg(SearchParam& params, CWnd* parent)
    : SpectrumMatchParamDlg(IDD_MS_SEARCH_PARAMETERS, params, parent)
{
}

const FieldDefs& MSSpectrumMatchParamDlg::GetFieldDefs()
{
    // Same scheme as the UV table, with a range from 1 to 10000 and a search direction in place of
    // smoothing, derivative and measure.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(matchParamNumber(IDC_MS_SEARCH_RANGE_START, &SearchParam::rangeStart, 1, 1.0, 10000.0, true));
        d.Append(matchParamNumber(IDC_MS_SEARCH_RANGE_END, &SearchParam::rangeEnd, 1, 1.0, 10000.0, true));
        d.Append(matchParamHits(IDC_MS_SEARCH_HITS));
        d.Append(matchParamNumber(IDC_MS_SEARCH_THRESHOLD, &SearchParam::matchThreshold, 1, 0.0, 1000.0, false));
        d.Append(matchParamChoice(IDC_MS_SEARCH_DIRECTION, &SearchParam::msReverse,
                                  {{0, Resources::string(IDS_SEARCH_FORWARD)},
                                   {1, Resources::string(IDS_SEARCH_REVERSE)}}));
        return d;
    }();
    return defs;
}

void MSSpectrumMatchParamDlg::DoDataExchange(CDataExchange* pDX)
{
    static const std::vector<IdMap> map = {
        {IDC_MS_SEARCH_RANGE_START, IDC_MS_SEARCH_RANGE_START}, {IDC_MS_SEARCH_RANGE_END, IDC_MS_SEARCH_RANGE_END},
        {IDC_MS_SEARCH_HITS, IDC_MS_SEARCH_HITS},               {IDC_MS_SEARCH_THRESHOLD, IDC_MS_SEARCH_THRESHOLD},
        {IDC_MS_SEARCH_DIRECTION, IDC_MS_SEARCH_DIRECTION},
    };
    exchange(pDX, GetFieldDefs(), map, IDC_MS_SEARCH_RANGE_END, IDS_MS_SEARCH_TITLE);
}
