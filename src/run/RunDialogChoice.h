// Which run dialog a prepared queue entry goes through, by what the sample table holds: a new method
// (all of it, or the selected lines), a stored set that may be resumed or reinjected, a stored set that
// ran to its end, or the running set being edited, which replaces the running entry.
#pragma once

class CDrummelinDoc;
class SampleSetQueueEntry;
class TabSampleTableView;

class RunDialogChoice
{
public:
    RunDialogChoice(CDrummelinDoc& document, TabSampleTableView& table, SampleSetQueueEntry& entry)
        : m_document(document), m_table(table), m_entry(entry)
    {
    }

    // Shows the dialog (or the question before it) and answers IDOK when the entry was queued.
    int Run();

private:
    int runNew();
    int runStored();
    int runEdited(bool selected);
    int runAgain(unsigned int questionId);

    CDrummelinDoc& m_document;
    TabSampleTableView& m_table;
    SampleSetQueueEntry& m_entry;
};
