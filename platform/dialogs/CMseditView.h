// The method-set form: a method set's name, its instrument method and default processing method chosen
// from the stored ones, and its lines (channel and processing method), a line's method chosen below the
// list; channels taken out of PDA or MS data and GPC channel sets are added with lines of their own. The
// form edits a set its owner holds; a derived form hears of each choice before it is taken and may refuse
// it. The review's method-set window is found through it.
#pragma once

#include <memory>
#include <views/MFormView.h>

class InstMeth;
class MethSet;

class CMseditView : public MFormView
{
    DECLARE_DYNCREATE(CMseditView)
public:
    CMseditView();
    ~CMseditView() override;

    // The set the form edits (borrowed); null shows an empty form.
    virtual MethSet* GetMethodSet() const { return m_set; }
    void SetEditedSet(MethSet* set);
    // Unsaved changes of the form.
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified) { m_modified = modified; }

    // The drop-downs list the stored methods again, the set's shown.
    void OnUpdateInstrumentDropdown();
    void OnUpdateProcessingDropdown();
    // The form shows the set as it is now.
    void ShowMethodSet();

    // Set when the view edits the review document's method set (rather than one of its own).
    int m_bReviewMethodSet = 0;

    // Channels the set adds, each with a line of its own that names the set's default processing method.
    // A derived channel is defined in a dialog from the PDA or MS channels of the set's instrument method
    // (said when it has none); true when one was added.
    bool OnCreateDerivedChannel();
    // The GPC channel set of the instrument method's viscometer and light-scattering detectors, with the
    // derived channels it processes; true when it was added.
    bool OnCreateGPCChannel();
    // Whether the instrument method has such detectors and the set lacks their channel set.
    bool OnUpdateNewGpc();

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // A choice is about to be taken: false keeps the set as it is (the form shows it again). `line` -1
    // is the set's default processing method.
    virtual bool InstrumentMethodChosen(const CString& name);
    virtual bool LineMethodChosen(int line, const CString& name);
    // The instrument method the set names, as stored; a derived form gives the one it edits. Null when
    // the set names none or it cannot be read.
    virtual const InstMeth* SetsInstrumentMethod();

    void OnSelEndOKInstrumentMethod();
    void OnSelEndOKProcessingMethod();
    void OnLineChosen();
    void OnSelEndOKLineMethod();
    DECLARE_MESSAGE_MAP()

    // The line chosen in the list, or -1.
    int chosenLine() const;

private:
    void showLines();
    CString choice(UINT comboId) const;

    MethSet* m_set = nullptr;
    bool m_modified = false;
    CString m_fetchedName;
    std::unique_ptr<InstMeth> m_fetchedMethod;
};
