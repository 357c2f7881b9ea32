// The two methods a comparison window shows, by id, and its table while it exists.
#pragma once

#include <framework/ui/windows/CDocument.h>

class CompareMethodsTableView;

class CompareMethodsDoc : public CDocument
{
    DECLARE_DYNCREATE(CompareMethodsDoc)
public:
    CompareMethodsDoc();

    void SetMethodIds(quint32 first, quint32 second);
    quint32 FirstId() const { return m_first; }
    quint32 SecondId() const { return m_second; }

    CompareMethodsTableView* TableView() const { return m_table; }
    void SetTableView(CompareMethodsTableView* table) { m_table = table; }

private:
    quint32 m_first;
    quint32 m_second;
    CompareMethodsTableView* m_table = nullptr; // a child window of the form
};
