// The rule every name the program writes under a user's choice passes:
// Save As, the exports, the archive and the batch mode's output paths; and
// the one table it shares with the names built from profile values.
#include "core/UnsafeNameChars.h"
#include "platform/Message.h"
#include "shell/ArchiveBuild.h"
#include "shell/FileNameRule.h"
#include "shell/resource/ResourceIds.h"

#include <gtest/gtest.h>

// Whatever breaks the line of a list that shows the name, or turns the
// direction it reads in, is refused with the one message; what draws on
// one line as written passes and says nothing.
TEST(FileNameRule, ANameThatBreaksALineOrReadsBackwardsIsRefusedWithItsMessage)
{
    const struct {
        const char* what;
        QString path;
        bool bRefused;
    } cases[] = {
        {"a plain name", QStringLiteral("/home/u/Saved copy.kvdproj"), false},
        {"letters beyond ASCII and a no-break space", QStringLiteral("/home/u/Caf\u00e9\u00a0VX.kvdp"), false},
        {"right-to-left letters", QStringLiteral("/home/u/\u05e9\u05dc\u05d5\u05dd.kvdp"), false},
        {"a TAB", QStringLiteral("/home/u/Saved\tcopy.kvdproj"), true},
        {"a line feed", QStringLiteral("/home/u/Saved\ncopy.kvdproj"), true},
        {"DEL", QStringLiteral("/home/u/Saved\x7f.kvdproj"), true},
        {"next line (U+0085)", QStringLiteral("/home/u/ls\u0085x.kvdproj"), true},
        {"a line separator (U+2028)", QStringLiteral("/home/u/ls\u2028x.kvdproj"), true},
        {"a paragraph separator (U+2029)", QStringLiteral("/home/u/ls\u2029x.kvdproj"), true},
        {"a line separator in a folder", QStringLiteral("/home/u\u2028v/x.zip"), true},
        {"a right-to-left override (U+202E)", QStringLiteral("/home/u/report\u202epdvk.kvdp"), true},
        {"a right-to-left mark (U+200F)", QStringLiteral("/home/u/a\u200fb.kvdp"), true},
        {"a direction isolate (U+2066)", QStringLiteral("/home/u/a\u2066b.kvdp"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMessageRecorder messages;
        EXPECT_EQ(RefuseUnsafeNameChars(c.path), c.bRefused ? 1 : 0);
        ASSERT_EQ(messages.m_arrMessages.size(), c.bRefused ? 1 : 0);
        if (c.bRefused) {
            EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_NAME_CONTROL_CHAR));
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        }
    }
}

// One table for both kinds of name: every character of it, at each end of
// its ranges, is refused in a name the user gives and dropped from a name
// the program builds from profile values; the characters just outside the
// ranges pass both.
TEST(FileNameRule, OneTableForTypedNamesAndNamesFromProfileValues)
{
    ASSERT_FALSE(UnsafeNameChars().empty());
    bool bOverride = false;
    for (const ST_UNSAFE_NAME_CHARS& range : UnsafeNameChars()) {
        SCOPED_TRACE(range.what);
        bOverride = bOverride || (range.first <= 0x202E && 0x202E <= range.last);
        for (const char16_t u : {range.first, range.last}) {
            SCOPED_TRACE(int(u));
            const QString ch(QChar{u});
            CMessageRecorder messages;
            EXPECT_EQ(RefuseUnsafeNameChars(QStringLiteral("/home/u/txt") + ch + QStringLiteral("exe.kvdp")), 1);
            EXPECT_EQ(CArchiveBuild::VendorFolderName(QStringLiteral("0x12") + ch + QStringLiteral("34"), {}),
                      QStringLiteral("0x1234"));
        }
        for (const char16_t u : {char16_t(range.first - 1), char16_t(range.last + 1)}) {
            if (u == 0xFFFF || IsUnsafeNameChar(QChar{u}))
                continue;
            SCOPED_TRACE(int(u));
            const QString name = QStringLiteral("a") + QChar{u} + QStringLiteral("b");
            CMessageRecorder messages;
            EXPECT_EQ(RefuseUnsafeNameChars(name), 0);
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        }
    }
    EXPECT_TRUE(bOverride) << "the right-to-left override is in the table";
}
