// The shared check run of the device-model plug-ins: whatever a rule throws
// ends the run, keeps what was found and adds one error that says so.

#include "model/ProfileException.h"
#include "plugins/device_model/common/CheckMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

const QString kIncomplete = QStringLiteral("**Error** The check of Model X could not be completed.");

struct ST_RULE_CASE {
    const char* what;
    std::function<void()> failingRule;  // null: the rule returns
};

const ST_RULE_CASE kRuleCases[] = {
    {"returns", nullptr},
    {"profile exception", [] { throw CMSF_Profile_InvalidDescException(); }},
    {"bad index", [] { throw std::out_of_range("index"); }},
    {"no memory", [] { throw std::bad_alloc(); }},
    {"not an exception class", [] { throw 7; }},
};

_ST_CT_ERRMESSAGE Finding(const char* text)
{
    _ST_CT_ERRMESSAGE message;
    message.strText = QString::fromLatin1(text);
    return message;
}

// Two rules find something; the rule under test runs between them.
std::function<void()> Rules(CErrMessageArray& found, const ST_RULE_CASE& c)
{
    return [&found, &c] {
        found.append(Finding("first"));
        if (c.failingRule)
            c.failingRule();
        found.append(Finding("after"));
    };
}

}  // namespace

TEST(CheckRun, AThrowingRuleEndsTheRunWithOneErrorOfItsOwn)
{
    for (const ST_RULE_CASE& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        CErrMessageArray messages;
        EXPECT_NO_THROW(RunCheckRules(messages, QStringLiteral("Model X"), Rules(messages, c)));
        if (!c.failingRule) {
            ASSERT_EQ(messages.size(), 2);
            EXPECT_EQ(messages[1].strText, "after");
            continue;
        }
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0].strText, "first");
        const _ST_CT_ERRMESSAGE& last = messages[1];
        EXPECT_EQ(last.strText, kIncomplete);
        EXPECT_EQ(last.nSeverity, qint32(SEVERITY_ERROR));
        EXPECT_EQ(last.nFlags, qint32(DEVICE_MODEL_MESSAGE_FLAG));
        EXPECT_TRUE(last.strSection.isEmpty() && last.strPart.isEmpty());
        EXPECT_EQ(last.nRow, 0);
        EXPECT_EQ(last.nItemType, 0);
    }
}

// The plug-in that collects the program's records gets the same line, an
// error as the program counts them.
TEST(CheckRun, TheProgramsRecordsGetTheSameError)
{
    for (const ST_RULE_CASE& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        CCheckMessageArray messages(1);
        EXPECT_NO_THROW(RunCheckRules(messages, QStringLiteral("Model X"), [&c] {
            if (c.failingRule)
                c.failingRule();
        }));
        if (!c.failingRule) {
            EXPECT_EQ(messages.size(), 1);
            continue;
        }
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[1].strText, kIncomplete);
        EXPECT_TRUE(messages[1].IsError());
        EXPECT_EQ(messages[1].nFlags, 0x10000);
        EXPECT_EQ(messages[1].nMessageId, 0);
    }
}
