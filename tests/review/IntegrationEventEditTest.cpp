// An integration event as the event dialogs edit it: a switch-on kind is read with the time its own "off"
// event ends it, and an edit put back moves, adds or keeps that "off" event and leaves the events in time
// order.
#include <gtest/gtest.h>
#include <review/views/IntegrationEventEdit.h>

namespace {

using K = IntEvent::Kind;

// Runs a table of edits through ApplyTo on copies of one start list and compares each whole
// result, then checks Read and EndIndex, which look up the end that such an edit starts from.
TEST(IntegrationEventEditTest, AnEditPutBackMovesOrAddsItsEndAndKeepsTheEventsInOrder)
{
    // Index 0 is ended by the "off" at index 2. Indexes 1 and 3 have no end, since no "off" of
    // their own kind follows them.
    const IntEvents start{{K::kInhibitOn, 1.0, 0.0},
                          {K::kValleyOn, 1.5, 0.0},
                          {K::kInhibitOff, 2.0, 0.0},
                          {K::kInhibitOn, 3.0, 0.0}};
    struct Case
    {
        const char* what;
        // Position in start of the event being edited; -1 adds the edit as a new event.
        int index;
        IntegrationEventEdit edit;
        IntEvents after;
    };
    // Each edit is an event followed by its end time. In the first case the "off" moves from 2.0
    // to 3.5 and so lands behind the "on" at 3.0. In the last, the added threshold ties with the
    // "off" at 2.0 and is expected after it.
    const Case cases[] = {
        {"the end moved later, past the next start",
         0,
         {{K::kInhibitOn, 1.0, 0.0}, 3.5},
         {{K::kInhibitOn, 1.0, 0.0},
          {K::kValleyOn, 1.5, 0.0},
          {K::kInhibitOn, 3.0, 0.0},
          {K::kInhibitOff, 3.5, 0.0}}},
        {"an event without an end gets one",
         1,
         {{K::kValleyOn, 1.2, 0.0}, 2.5},
         {{K::kInhibitOn, 1.0, 0.0},
          {K::kValleyOn, 1.2, 0.0},
          {K::kInhibitOff, 2.0, 0.0},
          {K::kValleyOff, 2.5, 0.0},
          {K::kInhibitOn, 3.0, 0.0}}},
        {"a new kind takes its end event along",
         0,
         {{K::kSkimOn, 0.5, 2.0}, 1.8},
         {{K::kSkimOn, 0.5, 2.0},
          {K::kValleyOn, 1.5, 0.0},
          {K::kSkimOff, 1.8, 0.0},
          {K::kInhibitOn, 3.0, 0.0}}},
        {"no end leaves the end event alone",
         0,
         {{K::kInhibitOn, 0.8, 0.0}, IntegrationEventEdit::kNoEnd},
         {{K::kInhibitOn, 0.8, 0.0},
          {K::kValleyOn, 1.5, 0.0},
          {K::kInhibitOff, 2.0, 0.0},
          {K::kInhibitOn, 3.0, 0.0}}},
        {"added with an end, at the front",
         -1,
         {{K::kForceBaselineOn, 0.1, 0.0}, 0.4},
         {{K::kForceBaselineOn, 0.1, 0.0},
          {K::kForceBaselineOff, 0.4, 0.0},
          {K::kInhibitOn, 1.0, 0.0},
          {K::kValleyOn, 1.5, 0.0},
          {K::kInhibitOff, 2.0, 0.0},
          {K::kInhibitOn, 3.0, 0.0}}},
        {"the end given to a kind that has none is not stored",
         -1,
         {{K::kSetThreshold, 2.0, 7.0}, 2.4},
         {{K::kInhibitOn, 1.0, 0.0},
          {K::kValleyOn, 1.5, 0.0},
          {K::kInhibitOff, 2.0, 0.0},
          {K::kSetThreshold, 2.0, 7.0},
          {K::kInhibitOn, 3.0, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ApplyTo changes the list in place, so each case needs a fresh copy.
        IntEvents events = start;
        c.edit.ApplyTo(events, c.index);
        // Compares element by element, so a wrong order or a leftover "off" event fails too.
        EXPECT_EQ(events, c.after);
    }

    // Read: an "on" event's end is its own kind's "off" before the kind is switched on again.
    EXPECT_DOUBLE_EQ(IntegrationEventEdit::Read(start, 0).end, 2.0);
    // The "off" at 2.0 comes later but is of another kind, so it doesn't count.
    EXPECT_EQ(IntegrationEventEdit::Read(start, 1).end, IntegrationEventEdit::kNoEnd);
    // The search only runs forward: the "off" at 2.0 lies before this "on" at 3.0.
    EXPECT_EQ(IntegrationEventEdit::Read(start, 3).end, IntegrationEventEdit::kNoEnd);
    EXPECT_EQ(IntegrationEventEdit::Read(start, 2).end, IntegrationEventEdit::kNoEnd)
        << "an off event has no end";
    const IntEvents switchedAgain{{K::kSkimOn, 1.0, 0.0}, {K::kSkimOn, 2.0, 0.0}, {K::kSkimOff, 3.0, 0.0}};
    // From index 0 the search stops at the second "on", so the "off" at index 2 belongs to index 1
    // alone.
    EXPECT_EQ(IntegrationEventEdit::EndIndex(switchedAgain, 0), -1);
    EXPECT_EQ(IntegrationEventEdit::EndIndex(switchedAgain, 1), 2);
}

} // namespace
