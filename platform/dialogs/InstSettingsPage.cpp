/*
 * Edits up to four numeric settings of one instrument setup inside its XML parameter text. The
 * constructor takes the fields from the type's schema, OnInitDialog shows a label and a box for
 * each, and DoDataExchange parses the text, then either fills the boxes or checks them and writes
 * the text back. Boxes, control id tables and m_fields share one index. The setup is changed only
 * after the entries and the schema check have passed, so a refused page leaves the old settings
 * whole.
 */
#include "InstSettingsPage.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/ControlNotify.h>
#include <instruments/InstrumentType.h>
#include <instruments/SettingsXml.h>
#include <model/data/InstSetup.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(InstSettingsPage, MPropertyPage)

BEGIN_MESSAGE_MAP(InstSettingsPage, MPropertyPage)
ON_CONTROL_RANGE(EN_CHANGE, IDC_INST_VALUE1, IDC_INST_VALUE4, &InstSettingsPage::OnValueChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kInstLabelIds[InstSettingsPage::kMaxValues] = {IDC_INST_VALUE_LABEL1, IDC_INST_VALUE_LABEL2,
                                                              IDC_INST_VALUE_LABEL3, IDC_INST_VALUE_LABEL4};
constexpr int kInstValueIds[InstSettingsPage::kMaxValues] = {IDC_INST_VALUE1, IDC_INST_VALUE2, IDC_INST_VALUE3,
                                                              IDC_INST_VALUE4};

UINT instPageCaption(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::Pump:
        return IDS_INST_PAGE_PUMP;
    case InstrumentKind::Injector:
        return IDS_INST_PAGE_INJECTOR;
    case InstrumentKind::Detector:
        return IDS_INST_PAGE_DETECTOR;
    case InstrumentKind::Oven:
        return IDS_INST_PAGE_OVEN;
    default:
        return IDS_INST_PAGE_OTHER;
    }
}

// Names are matched by exact case, which is why flow is listed twice. A field not in the table
// still gets a label, built from its schema name.
CString instValueLabel(const QString& field)
{
    static const std::pair<const char*, UINT> kLabels[] = {
        {"flow", IDS_INST_VALUE_FLOW},           {"Flow", IDS_INST_VALUE_FLOW},
        {"wavelength", IDS_INST_VALUE_WAVELENGTH}, {"samplingRate", IDS_INST_VALUE_SAMPLING_RATE},
        {"temperature", IDS_INST_VALUE_TEMPERATURE}, {"volume", IDS_INST_VALUE_VOLUME},
        {"drawSpeed", IDS_INST_VALUE_DRAW_SPEED},  {"low", IDS_INST_VALUE_LOW},
        {"high", IDS_INST_VALUE_HIGH},             {"resolution", IDS_INST_VALUE_RESOLUTION},
        {"threshold", IDS_INST_VALUE_THRESHOLD},
    };
    for (const auto& [name, id] : kLabels)
        if (field == QLatin1String(name))
            return Resources::string(kw::res::StringId(id));
    return Resources::format(IDS_INST_VALUE_OTHER, CString(field));
}

// The label without its access key and colon, for messages.
CString instPlainLabel(const QString& field)
{
    QString label = instValueLabel(field).toQString();
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return CString(label);
}

// Twelve significant digits without trailing zeros, so a typed 1.50 is stored as 1.5.
CString instNumberText(double value)
{
    return CString(QString::number(value, 'g', 12));
}

} // namespace

// The type, like the setups, is kept by reference and must outlive the page.
InstSettingsPage::InstSettingsPage(const InstrumentType& type, InstSetups& setups, std::size_t index)
    : MPropertyPage(IDD_INST_SETTINGS_PAGE, instPageCaption(type.kind)), m_type(type), m_setups(setups),
      m_index(index), m_fields(MethodSchema::NumericFields(type.methodSchema))
{
    // The id tables have four entries and are indexed by field number, so a schema with six
    // numeric fields shows its first four.
    if (m_fields.size() > kMaxValues)
        m_fields.resize(kMaxValues);
}

InstSettingsPage::~InstSettingsPage() = default;

BOOL InstSettingsPage::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    for (int i = 0; i < kMaxValues; ++i) {
        const bool used = i < static_cast<int>(m_fields.size());
        if (CWnd* label = GetDlgItem(kInstLabelIds[i])) {
            label->ShowWindow(used ? SW_SHOW : SW_HIDE);
            if (used)
                label->SetWindowText(instValueLabel(m_fields[static_cast<std::size_t>(i)].name));
        }
        if (CWnd* edit = GetDlgItem(kInstValueIds[i]))
            edit->ShowWindow(used ? SW_SHOW : SW_HIDE);
    }
    const InstSetup& setup = m_setups[m_index];
    const bool detects = !setup.channels.empty();
    GetDlgItem(IDC_INST_CHANNELS_LABEL)->ShowWindow(detects ? SW_SHOW : SW_HIDE);
    if (auto* channels = static_cast<CListBox*>(GetDlgItem(IDC_INST_CHANNELS))) {
        channels->ShowWindow(detects ? SW_SHOW : SW_HIDE);
        for (const CString& channel : setup.channels)
            channels->AddString(channel);
    }
    return TRUE;
}

// The limits come from the part of the instrument that the field name points to, and only when the
// type has that part. On a false return low and high are left as they were, and the caller checks
// no range.
bool InstSettingsPage::limitsOf(const QString& field, double& low, double& high) const
{
    if (field.compare(QLatin1String("flow"), Qt::CaseInsensitive) == 0 && m_type.CanPump()) {
        low = 0.0;
        high = m_type.pump.maxFlow;
        return true;
    }
    if (field == u"volume" && m_type.CanInject()) {
        low = m_type.injector.minVolume;
        high = m_type.injector.maxVolume;
        return true;
    }
    // Here the limits themselves tell whether a range is known: equal ones, such as 0 and 0, mean
    // that there is none.
    if (field == u"temperature" && m_type.oven.maxTemperature > m_type.oven.minTemperature) {
        low = m_type.oven.minTemperature;
        high = m_type.oven.maxTemperature;
        return true;
    }
    return false;
}

void InstSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    InstSetup& setup = m_setups[m_index];
    QString error;
    std::optional<SettingsNode> root;
    if (!setup.parameters.IsEmpty())
        root = SettingsXml::Parse(setup.parameters.toQString(), error);
    // An empty setup starts from a bare root with the schema's name, so that the code below can
    // read and add fields without a special case.
    if (!root)
        root = SettingsNode{MethodSchema::RootName(m_type.methodSchema), {}, {}, {}};

    if (!pDX->m_bSaveAndValidate) {
        // Setting a box's text sends EN_CHANGE. OnValueChanged must find m_loading set meanwhile,
        // or merely showing the page would mark it modified.
        const kw::ui::ProgrammaticChange loading(m_loading);
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const MethodSchema::Field& field = m_fields[i];
            // A field is kept either as the text of a child element or as an attribute of the
            // root; a missing element shows as an empty box.
            const SettingsNode* element = field.element ? root->Child(field.name) : nullptr;
            const QString value = field.element ? (element != nullptr ? element->text.trimmed() : QString())
                                                : root->Attribute(field.name);
            SetDlgItemText(kInstValueIds[i], CString(value));
        }
        return;
    }
    // A page nobody filled in leaves its instrument without settings (the instrument's own defaults).
    bool anySet = false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const MethodSchema::Field& field = m_fields[i];
        // Names the box first, so that a Fail below puts the focus back on it. Fail throws, so
        // nothing after it runs.
        pDX->PrepareEditCtrl(kInstValueIds[i]);
        CString typed;
        GetDlgItemText(kInstValueIds[i], typed);
        const QString text = typed.toQString().trimmed();
        // An empty box is skipped only if the setting did not exist before; otherwise it goes on
        // to the number check, which refuses empty text.
        const bool wasSet = field.element ? root->Child(field.name) != nullptr : root->HasAttribute(field.name);
        if (text.isEmpty() && !wasSet)
            continue; // never set, still unset
        anySet = true;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) {
            AfxMessageBox(Resources::format(IDS_INST_VALUE_NOT_NUMBER, instPlainLabel(field.name)));
            pDX->Fail();
        }
        double low = 0.0, high = 0.0;
        // Both limits are themselves allowed: with a range of 0 to 5, 5 passes and 5.1 is refused.
        if (limitsOf(field.name, low, high) && (value < low || value > high)) {
            AfxMessageBox(Resources::format(IDS_INST_VALUE_OUT_OF_RANGE, instPlainLabel(field.name),
                                            instNumberText(low), instNumberText(high)));
            pDX->Fail();
        }
        if (field.element)
            root->ChildOrNew(field.name).text = instNumberText(value).toQString();
        else
            root->SetAttribute(field.name, instNumberText(value).toQString());
    }
    // Writing the bare root here would turn a setup without settings into one with an empty
    // settings document.
    if (!anySet && setup.parameters.IsEmpty())
        return;
    const QString text = SettingsXml::Write(*root);
    // The schema judges the text as a whole, including parts that have no box on the page. An
    // empty reason means that it is accepted.
    if (const QString why = MethodSchema::Check(m_type.methodSchema, text); !why.isEmpty()) {
        AfxMessageBox(Resources::format(IDS_INST_SETTINGS_REFUSED, CString(why)));
        pDX->Fail();
    }
    setup.parameters = CString(text);
}

// One handler serves the id range from the first box to the fourth, so those ids must stay
// consecutive.
void InstSettingsPage::OnValueChanged(UINT)
{
    if (!m_loading)
        SetModified(TRUE);
}
