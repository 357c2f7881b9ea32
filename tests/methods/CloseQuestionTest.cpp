/*
 * Checks which message is picked on closing from two sets of flags, what changed and what may be
 * stored. If no changed kind may be stored, the message is only a notice; otherwise the changed
 * kinds alone choose the question, one of its own for a single kind and a common one for several.
 */
#include <gtest/gtest.h>
#include <methods/CloseQuestion.h>
#include <resources/methodsets_ids.h>

namespace {

TEST(CloseQuestion, NamesWhatChangedAndMayBeStoredAndOnlyNoticesWhatMayNot)
{
    struct Case
    {
        const char* what;
        EditorChanges changed;
        // Same order as `changed`: instrument method, processing methods, method set. A right for
        // a kind that did not change has no effect on the result.
        EditorChanges may;
        kw::res::StringId expected;
    };
    const EditorChanges all{true, true, true};
    const Case cases[] = {
        {"instrument method only", {true, false, false}, all, IDS_CLOSE_SAVE_INSTRUMENT_METHOD},
        {"method set only", {false, false, true}, all, IDS_CLOSE_SAVE_METHOD_SET},
        {"processing methods only", {false, true, false}, all, IDS_CLOSE_SAVE_PROC_METHODS},
        {"two kinds", {true, false, true}, all, IDS_CLOSE_SAVE_ALL},
        {"everything", all, all, IDS_CLOSE_SAVE_ALL},
        {"instrument method without its right", {true, false, false}, {false, true, true},
         IDS_CLOSE_CHANGES_NOT_STORABLE},
        {"nothing changed may be stored", all, {false, false, false}, IDS_CLOSE_CHANGES_NOT_STORABLE},
        // The set may be stored, the processing methods may not: the question covers both.
        {"set storable, methods not", {false, true, true}, {true, false, true}, IDS_CLOSE_SAVE_ALL},
        {"processing methods without their right", {false, true, false}, {true, false, true},
         IDS_CLOSE_CHANGES_NOT_STORABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CloseQuestion(c.changed, c.may).value, c.expected.value);
    }
}

} // namespace
