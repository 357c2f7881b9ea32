// The run dialog with two choices above its controls (resume, reinject, a new set, the selected lines
// only): the subclasses give the choices their texts and fill the queue entry's continuation values by
// the choice before the run dialog's OK steps. A refused append ends the dialog with Cancel.
#pragma once

#include "RunSampleSetDlg.h"

class RunQuestDlg : public RunSampleSetDlg
{
public:
    RunQuestDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry, CWnd* parent);

    int choice = -1; // the index of the radio button chosen

    // Sets the text of radio button 0 or 1.
    void SetChoiceButton(int index, const CString& text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableChoices(BOOL enable) override;
    // Fills the entry by the choice, then the common steps.
    void OnRunOk() override;
    virtual void FillEntryForChoice() = 0;
    // The table's selected rows as method line indices: rows of a table showing one tower are not lines.
    void TakeSelectedLines();
    // The choices' shared parts: the resume text ("line n", then "injection m" once injections ran), the
    // entry of a resumed run, of a reinjection and of a new set.
    CString ResumeText() const;
    void FillResume();
    void FillReinject();
    void FillNewSet();
    // Enables the name edit, or shows the entry's name fixed in it.
    void EnableName(bool enable);
    // Whether the user may reinject lines into a stored set.
    static bool MayReinject();
    // The question asked at once when the other choice is not allowed: Yes runs, No cancels.
    void AskInstead(unsigned int questionId);
};
