// The stored table state of the project window: one versioned archive, "TableProperties" in section "View"
// of the preference store. Older versions still load; what each version holds is gated below.
#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "tables/ProjectBaseTableView.h"
#include "tables/ProjectCurveFormView.h"

#include <QLoggingCategory>
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

// Saves and restores the layouts, filter names and page sizes of the project tables. Serialize
// writes only the newest layout, while loading goes to TablePropertiesReader, which picks its
// steps by the version it finds. The archive is positional, so reader and writer must agree on the
// order of the fields and on how they walk the views. The document's slots are the shared state:
// tables store into them before a save, and after a load TakeTableProperties lets the tables pick
// them up.
Q_LOGGING_CATEGORY(lcTableProperties, "kw.project.tableproperties")

namespace {

// A change to what Serialize writes needs a higher number here and a matching gate in the reader,
// or stored archives are read out of step.
constexpr int kTablePropertiesVersion = 106;
constexpr int kFirstVersionedArchive = 100;
// Both marks are negative, so they can't be mistaken for the view types that tag the records
// between them.
constexpr int kRecordsStart = -100;
constexpr int kRecordsEnd = -200;
constexpr const char* kTablePropertiesOwner = "TableProperties";
constexpr const char* kTablePropertiesName = "View";
constexpr const char* kTablePropertiesFamily = "CORLINTH";

constexpr int kTypeLCCurve = 7;
constexpr int kTypeMWDCurve = 9;
constexpr int kTypeLSCalibration = 33;
constexpr int kTypePeak = 20;
constexpr int kTypeSignOff = 34;
constexpr int kTypeValidationResult = 37;
constexpr int kTypeValidationStudy = 38;

// The stored rows per page, in the archive's order; the fraction table's (75) comes last, from 105.
constexpr int kRowsPerPageTypes[] = {38, 12, 11, 2, 3, 13, 5, 37, 20, 34, 7, 9, 33, 19, 21, 22};
constexpr int kTypeFraction = 75;

// The tables a record can be loaded into, in the document's order: plain tables, and the curve form's
// embedded tables where a form stands.
struct TablePropertiesViews
{
    std::vector<CView*> views;

    explicit TablePropertiesViews(const ProjectDoc& document)
    {
        POSITION position = document.GetFirstViewPosition();
        while (position != nullptr)
            views.push_back(document.GetNextView(position));
    }
};

// Entries of m_tables may be null. A null result means the form has no table of this type; a
// reader must then still read past its definition.
ProjectBaseTableView* tableOfForm(const ProjectCurveFormView& form, int type)
{
    for (ProjectBaseTableView* table : form.m_tables)
        if (table != nullptr && table->GetViewType() == type)
            return table;
    return nullptr;
}

bool isCurveTableType(int type)
{
    return type == kTypeLCCurve || type == kTypeMWDCurve || type == kTypeLSCalibration;
}

int readTablePropertiesWord(CArchive& ar)
{
    // The archive holds 32-bit words, whatever the size of int.
    int32_t value = 0;
    ar >> value;
    return value;
}

void writeTablePropertiesWord(CArchive& ar, int value)
{
    ar << int32_t(value);
}

} // namespace

// Loading walks the tables as it reads, so the reader keeps its place in the archive here.
class ProjectDoc::TablePropertiesReader
{
public:
    TablePropertiesReader(ProjectDoc& document, CArchive& ar) : m_doc(document), m_ar(ar), m_views(document)
    {
    }

    void Read()
    {
        // Archives without a version begin with the view type itself. A first word of 103 is the
        // version and the view type follows; a first word of 12 means version 0 and view type 12.
        const int first = readTablePropertiesWord(m_ar);
        m_version = first >= kFirstVersionedArchive ? first : 0;
        m_doc.currentViewType = m_version != 0 ? readTablePropertiesWord(m_ar) : first;
        readNamesAndFlags();
        if (m_version >= 101) {
            for (int& option : m_options)
                option = readTablePropertiesWord(m_ar) != 0 ? 1 : 0;
            readTablePropertiesWord(m_ar); // the audit-trail word of the context that stored the archive
        } else if (m_version == kFirstVersionedArchive) {
            // Version 100 stored no option words, so the first option is taken as set; the three
            // curve options stay 0.
            m_options[0] = 1;
        }
        if (m_version >= 104)
            readTaggedRecords();
        else
            readUntaggedRecords();
        readTail();
        // No record of type 20 was read, which includes all archives without tags. The tables of
        // types 19 to 22 are then told to store their own state.
        if (!m_peakDefinitions)
            for (int type : {19, 20, 21, 22})
                m_doc.UpdateAllViews(nullptr, projecthint::kStoreOwnTableState, type);
    }

private:
    void readNamesAndFlags()
    {
        // The order here and below repeats the one in Serialize, name for name and word for word.
        for (int type : {2, 11, 12, 13, 5, 34, 7})
            m_ar >> m_doc.SlotOf(type).filterName;
        m_ar >> m_doc.spareFilterName;
        for (int type : {9, 33, 3, 19})
            m_ar >> m_doc.SlotOf(type).filterName;
        m_doc.curveLC = readTablePropertiesWord(m_ar);
        // Serialize writes a 0 in this place; it is read only to reach the next word.
        readTablePropertiesWord(m_ar);
        m_doc.curveMWD = readTablePropertiesWord(m_ar);
        m_doc.curveLS = readTablePropertiesWord(m_ar);
        m_ar >> m_doc.reservedText;
        m_ar >> m_doc.SlotOf(20).filterName;
        // This name stands between those of types 20 and 21, so reading it from an older archive
        // would shift all that follows.
        if (m_version >= 105)
            m_ar >> m_doc.SlotOf(kTypeFraction).filterName;
        m_ar >> m_doc.SlotOf(21).filterName;
        m_doc.lastExport = readTablePropertiesWord(m_ar);
        for (CString& text : m_doc.lastExportTexts)
            m_ar >> text;
    }

    void readTail()
    {
        // Each version added its fields at the end. A version 104 archive gives the names of types
        // 37 and 38 and sixteen page sizes, but no page size for the fraction table and no name
        // for type 22.
        if (m_version >= 100)
            m_ar >> m_doc.SlotOf(kTypeValidationResult).filterName;
        if (m_version >= 102)
            m_ar >> m_doc.SlotOf(kTypeValidationStudy).filterName;
        if (m_version >= 103) {
            for (int type : kRowsPerPageTypes)
                takeRowsPerPage(type, readTablePropertiesWord(m_ar));
            if (m_version >= 105)
                takeRowsPerPage(kTypeFraction, readTablePropertiesWord(m_ar));
        }
        if (m_version >= 106)
            m_ar >> m_doc.SlotOf(22).filterName;
    }

    void takeRowsPerPage(int type, int rows)
    {
        const int maximum = m_doc.maxRows;
        TableSlot& slot = m_doc.SlotOf(type);
        // Zero, negative and too large counts all become the maximum: with a maximum of 500, both
        // 0 and 600 give 500, while 50 stays 50.
        slot.rowsPerPage = rows <= 0 || rows > maximum ? maximum : rows;
        slot.storedRowsPerPage = slot.rowsPerPage;
    }

    // The curve form is set up once, when the walk first meets it.
    void meetForm(ProjectCurveFormView& form)
    {
        if (m_formMet)
            return;
        m_formMet = true;
        form.OnInitialUpdate();
        // The flags have been read by now. If neither of the other two curve kinds is on, LC is
        // switched on even where the archive stored 0.
        if (m_doc.curveMWD == 0 && m_doc.curveLS == 0)
            m_doc.curveLC = 1;
    }

    void loadInto(ProjectBaseTableView& table, int type)
    {
        DefTable definition;
        definition.Serialize(m_ar);
        table.Table().SetDefTable(definition);
        TableSlot& slot = m_doc.SlotOf(type);
        slot.type = type;
        // The slot takes the definition back from the table, so it holds what the table made of
        // the stored one.
        slot.definition = table.Table().GetDefTable();
    }

    void skipDefinition()
    {
        // A record carries no length, so the only way past it is to read it in full and drop the
        // result.
        DefTable scratch;
        scratch.Serialize(m_ar);
    }

    // Finds the first view that may take a record. Curve tags go to the table embedded in a form;
    // a plain table never takes types 9 or 33, and takes type 7 only while no form has been met.
    // Meeting a form sets it up, so the search also has that side effect.
    ProjectBaseTableView* tableForTag(int tag)
    {
        for (CView* view : m_views.views) {
            if (auto* form = dynamic_cast<ProjectCurveFormView*>(view)) {
                meetForm(*form);
                if (ProjectBaseTableView* table = isCurveTableType(tag) ? tableOfForm(*form, tag) : nullptr)
                    return table;
                continue;
            }
            auto* table = dynamic_cast<ProjectBaseTableView*>(view);
            if (table == nullptr || table->GetViewType() != tag)
                continue;
            if (tag == kTypeMWDCurve || tag == kTypeLSCalibration || (tag == kTypeLCCurve && m_formMet))
                continue;
            return table;
        }
        return nullptr;
    }

    void readTaggedRecords()
    {
        // Without the start mark the reader has lost its place. The exception leaves Serialize and
        // is caught in LoadTableProperties.
        if (readTablePropertiesWord(m_ar) != kRecordsStart)
            AfxThrowArchiveException(CArchiveException::badSchema);
        for (int tag = readTablePropertiesWord(m_ar); tag != kRecordsEnd;
             tag = readTablePropertiesWord(m_ar)) {
            if (tag == kTypePeak)
                m_peakDefinitions = true;
            if (ProjectBaseTableView* table = tableForTag(tag))
                loadInto(*table, tag);
            else
                skipDefinition();
        }
    }

    // Before tags, each table read what the options of its time gave it, in the document's order.
    void readUntaggedRecords()
    {
        for (CView* view : m_views.views) {
            // Caught for each view, so one failing table doesn't end the walk; the next view reads
            // on from where the archive then stands.
            try {
                readUntagged(view);
            } catch (const CException& e) {
                qCWarning(lcTableProperties).noquote()
                    << "a table's stored layout is skipped:" << e.GetErrorMessage().toQString().left(250);
            }
        }
    }

    // Tests options 3, 4 and 11; the first entry, option 25, concerns the validation tables.
    bool anyCurveOption() const { return m_options[1] != 0 || m_options[2] != 0 || m_options[3] != 0; }

    void readUntagged(CView* view)
    {
        if (auto* form = dynamic_cast<ProjectCurveFormView*>(view)) {
            if (m_formMet)
                return;
            meetForm(*form);
            readForm(*form);
            return;
        }
        auto* table = dynamic_cast<ProjectBaseTableView*>(view);
        if (table == nullptr)
            return;
        const int type = table->GetViewType();
        // Archives without a version hold one definition for each plain table, with no options to
        // weigh.
        if (m_version == 0) {
            loadInto(*table, type);
            return;
        }
        switch (type) {
        case kTypeMWDCurve:
        case kTypeLSCalibration:
            return;
        case kTypeLCCurve:
            if (m_formMet)
                return;
            // With a curve option set, the archive holds three curve definitions meant for a form.
            // No form has been met, so all three are passed over to reach the next table's record.
            if (anyCurveOption())
                for (int i = 0; i < 3; ++i)
                    skipDefinition();
            else
                loadInto(*table, type);
            return;
        case kTypeValidationStudy:
            if (m_version >= 102)
                loadInto(*table, type);
            m_validationMet = true;
            return;
        case kTypeValidationResult:
            if (m_options[0] != 0)
                loadInto(*table, type);
            m_validationMet = true;
            return;
        case kTypeSignOff:
            // The archive holds a validation definition, but no validation table came earlier in
            // the walk to read it. It is dropped here, or the sign-off table would load the wrong
            // layout.
            if (m_options[0] == 1 && !m_validationMet)
                skipDefinition();
            loadInto(*table, type);
            return;
        default:
            loadInto(*table, type);
        }
    }

    void readForm(ProjectCurveFormView& form)
    {
        const auto into = [&](int type) {
            if (ProjectBaseTableView* table = tableOfForm(form, type))
                loadInto(*table, type);
            else
                skipDefinition();
        };
        // One LC definition, or three in the order MWD, LS, LC when a curve option is set. For
        // version 100 neither branch applies and the form reads nothing.
        if (m_version == 0 || (!anyCurveOption() && m_version >= 101)) {
            into(kTypeLCCurve);
        } else if (anyCurveOption()) {
            for (int type : {kTypeMWDCurve, kTypeLSCalibration, kTypeLCCurve})
                into(type);
        }
    }

    ProjectDoc& m_doc;
    CArchive& m_ar;
    TablePropertiesViews m_views;
    int m_version = 0;
    int m_options[4] = {}; // options 25, 3, 4 and 11 as the archive stored them
    bool m_formMet = false;
    bool m_validationMet = false;
    bool m_peakDefinitions = false;
};

void ProjectDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        TablePropertiesReader(*this, ar).Read();
        return;
    }
    writeTablePropertiesWord(ar, kTablePropertiesVersion);
    writeTablePropertiesWord(ar, currentViewType);
    for (int type : {2, 11, 12, 13, 5, 34, 7})
        ar << SlotOf(type).filterName;
    ar << spareFilterName;
    for (int type : {9, 33, 3, 19})
        ar << SlotOf(type).filterName;
    // The 0 fills the place of the word that the reader drops.
    for (int flag : {curveLC, 0, curveMWD, curveLS})
        writeTablePropertiesWord(ar, flag);
    ar << reservedText;
    for (int type : {20, kTypeFraction, 21})
        ar << SlotOf(type).filterName;
    writeTablePropertiesWord(ar, lastExport);
    for (const CString& text : lastExportTexts)
        ar << text;
    const ProjectContext* context = ProjectContext::Current();
    // These words tell an untagged read which records to expect; from version 104 on, the tags do
    // that. Without a context they are stored as 0.
    for (int option : {25, 3, 4, 11})
        writeTablePropertiesWord(ar, context != nullptr && context->HasOption(option) ? 1 : 0);
    writeTablePropertiesWord(ar, context != nullptr && context->AuditTrail() ? 1 : 0);
    writeTablePropertiesWord(ar, kRecordsStart);
    writeTableRecords(ar);
    writeTablePropertiesWord(ar, kRecordsEnd);
    ar << SlotOf(kTypeValidationResult).filterName << SlotOf(kTypeValidationStudy).filterName;
    // Takes the stored count, not rowsPerPage, so a change to rowsPerPage alone is not saved.
    for (int type : kRowsPerPageTypes)
        writeTablePropertiesWord(ar, SlotOf(type).storedRowsPerPage);
    writeTablePropertiesWord(ar, SlotOf(kTypeFraction).storedRowsPerPage);
    ar << SlotOf(22).filterName;
}

void ProjectDoc::writeTableRecords(CArchive& ar)
{
    // Each record carries the document's slot, not the table's own copy of its layout.
    const auto record = [&](int type) {
        writeTablePropertiesWord(ar, type);
        SlotOf(type).definition.Serialize(ar);
    };
    bool formMet = false;
    for (CView* view : TablePropertiesViews(*this).views) {
        if (auto* form = dynamic_cast<ProjectCurveFormView*>(view)) {
            if (formMet)
                continue;
            formMet = true;
            // A form writes types 9 and 33 only if it has such a table, but type 7 in any case.
            // Further forms are passed over, as they are on loading.
            for (int type : {kTypeMWDCurve, kTypeLSCalibration})
                if (tableOfForm(*form, type) != nullptr)
                    record(type);
            record(kTypeLCCurve);
            continue;
        }
        const auto* table = dynamic_cast<ProjectBaseTableView*>(view);
        if (table == nullptr)
            continue;
        const int type = table->GetViewType();
        // A plain curve table is written only for type 7, and only while no form has been met,
        // which mirrors what tableForTag accepts.
        if (!isCurveTableType(type) || (type == kTypeLCCurve && !formMet))
            record(type);
    }
}

bool ProjectDoc::LoadTableProperties(CArchive& ar)
{
    try {
        Serialize(ar);
        return true;
    } catch (const CException& e) {
        // What was read before the damage stays; the rest keeps what the tables had.
        qCWarning(lcTableProperties).noquote()
            << "the stored table layouts are damaged:" << e.GetErrorMessage().toQString();
    }
    return false;
}

void ProjectDoc::ReadTableProperties()
{
    if (ProjectContext::Current() == nullptr)
        return;
    std::unique_ptr<CArchive> archive = Pref::FetchPref(kTablePropertiesOwner, kTablePropertiesName, 10000);
    if (archive) {
        LoadTableProperties(*archive);
    } else {
        // With nothing stored, each table first puts its own state into its slot, so that the step
        // below hands back its current layout.
        for (CView* view : TablePropertiesViews(*this).views)
            if (const auto* table = dynamic_cast<ProjectBaseTableView*>(view))
                UpdateAllViews(nullptr, projecthint::kStoreOwnTableState, table->GetViewType());
    }
    // Runs after a damaged archive too; the tables then take whatever the slots hold.
    for (CView* view : TablePropertiesViews(*this).views)
        if (auto* table = dynamic_cast<ProjectBaseTableView*>(view))
            table->TakeTableProperties();
}

QByteArray ProjectDoc::TablePropertiesImage()
{
    // Serialize reads the slots and not the tables, so the tables must store their state there
    // first.
    UpdateAllViews(nullptr, projecthint::kStoreTableState.code);
    std::unique_ptr<CArchive> archive = Pref::CreateArchive(CArchive::store, 100000);
    Serialize(*archive);
    return archive->GetFile()->ToByteArray();
}

int ProjectDoc::SaveTableProperties()
{
    // Built before the project is switched, so the image shows the tables and options as the user
    // sees them and not those of the family level.
    const QByteArray image = TablePropertiesImage();
    if (!IsMultiProject())
        return Pref::Store(kTablePropertiesOwner, kTablePropertiesName, image);
    const ProjectContext* context = ProjectContext::Current();
    const CString project = context != nullptr ? context->ProjectName() : CString();
    // With several projects shown, the layouts are stored at the family level, and the window then
    // returns to the project that was current. A failed store is only logged here and the result
    // is 0, whereas the single-project path above returns the store's own code.
    SwitchToProject(kTablePropertiesFamily, 1);
    const int rc = Pref::Store(kTablePropertiesOwner, kTablePropertiesName, image);
    if (rc != 0)
        qCWarning(lcTableProperties) << "the table layouts could not be stored:" << rc;
    SwitchToProject(project, 1);
    return 0;
}
