// Deleting and naming the instruments of the method edited.
#include "InstrumentEditorView.h"

bool InstrumentEditorView::RemoveInstrument(int index)
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size()) ||
        index >= static_cast<int>(m_method.setups.size()))
        return false;
    hideShown();
    m_method.setups.erase(m_method.setups.begin() + static_cast<std::ptrdiff_t>(index));
    // The pages of an instrument edit its setup by position: every sheet is made again for the
    // positions the instruments behind the deleted one moved up to.
    m_sheets.clear();
    for (std::size_t i = 0; i < m_method.setups.size(); ++i)
        AddInstrument(m_method.setups[i].GetType(), m_method.setups[i].model, i, nullptr);
    m_current = std::min(m_current, std::max(static_cast<int>(m_sheets.size()) - 1, 0));
    SetModified();
    return true;
}

void InstrumentEditorView::NameInstrument(std::size_t index, const CString& name)
{
    if (index < m_method.setups.size())
        m_method.setups[index].SetName(name);
}
