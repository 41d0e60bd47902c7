// The rule every name the program writes under a user's choice passes:
// Save As, the exports, the archive and the batch mode's output paths.
#include "platform/Message.h"
#include "shell/FileNameRule.h"
#include "shell/resource/ResourceIds.h"

#include <gtest/gtest.h>

// Whatever breaks the line of a list that shows the name is refused, with
// the one message; what draws on one line passes and says nothing.
TEST(FileNameRule, ANameThatBreaksALineIsRefusedWithItsMessage)
{
    const struct {
        const char* what;
        QString path;
        bool bRefused;
    } cases[] = {
        {"a plain name", QStringLiteral("/home/u/Saved copy.kvdproj"), false},
        {"letters beyond ASCII and a no-break space", QStringLiteral("/home/u/Caf\u00e9\u00a0VX.kvdp"), false},
        {"a TAB", QStringLiteral("/home/u/Saved\tcopy.kvdproj"), true},
        {"a line feed", QStringLiteral("/home/u/Saved\ncopy.kvdproj"), true},
        {"DEL", QStringLiteral("/home/u/Saved\x7f.kvdproj"), true},
        {"next line (U+0085)", QStringLiteral("/home/u/ls\u0085x.kvdproj"), true},
        {"a line separator (U+2028)", QStringLiteral("/home/u/ls\u2028x.kvdproj"), true},
        {"a paragraph separator (U+2029)", QStringLiteral("/home/u/ls\u2029x.kvdproj"), true},
        {"a line separator in a folder", QStringLiteral("/home/u\u2028v/x.zip"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HoldsControlOrLineBreak(c.path), c.bRefused);
        CMessageRecorder messages;
        EXPECT_EQ(RefuseControlCharacters(c.path), c.bRefused ? 1 : 0);
        ASSERT_EQ(messages.m_arrMessages.size(), c.bRefused ? 1 : 0);
        if (c.bRefused) {
            EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_NAME_CONTROL_CHAR));
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        }
    }
}
