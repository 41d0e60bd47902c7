/*
 * Drives the CTranslate base class through a small concrete translator that collects the lines it
 * reads, and drives the translator factory beside it. The fixture writes input files into a
 * temporary folder; a test opens one, calls Parse and then compares the collected lines, the
 * status and the arguments with what it expects. Parse appends to the collected lines, so a
 * translator that is used again needs them cleared first. The destruction counter is shared by the
 * whole process and has to be set to zero before a test reads it.
 */
#include "translate/Translate.h"
#include "translate/TranslatorFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

int g_nDestroyed = 0;

// The smallest translator: reads every line and keeps it.
class CLineTranslate final : public CTranslate
{
public:
    // Counted here, in the derived class, so the number rises only when this destructor really
    // runs, also on a delete through a CTranslate pointer.
    ~CLineTranslate() override { ++g_nDestroyed; }
    int Parse() override
    {
        // With no open input the arguments are left alone, so GetResult afterwards gives the
        // status with whatever list was there before, which is an empty one after a first failed
        // opening.
        if (!IsInputOpen()) {
            m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
            return 0;
        }
        // ReadLine hands out a view, not a string of its own; toByteArray copies the bytes, so a
        // kept line does not depend on what the next ReadLine does with the buffer.
        QByteArrayView line;
        while (ReadLine(line))
            m_vecLines.push_back(line.toByteArray());
        // Known values for the tests to find again through GetResult: two arguments, the extension
        // and the path, and a status that differs from the one a fresh translator has.
        m_arrArguments = {GetFileExtension(), m_strPath};
        m_nStatus = TRANSLATE_STATUS_SYNTAX;
        return 0;
    }
    int Convert(CMSF_Profile_ProfileData*) override { return 1; }
    bool InputOpen() const { return IsInputOpen(); }
    const QString& Path() const { return m_strPath; }
    // Every line of the input, read again from its start.
    std::vector<QByteArray> ReadAgain()
    {
        // The earlier Parse stopped at the end of the input, so without the rewind this one would
        // find no lines; without the clear the new lines would be added behind the old ones.
        RewindInput();
        m_vecLines.clear();
        Parse();
        return m_vecLines;
    }

    std::vector<QByteArray> m_vecLines;
};

class TranslateTest : public ::testing::Test
{
protected:
    // The file is closed when the local QFile goes out of scope, so the bytes are on hand before
    // the caller opens the returned path. Writing a name a second time truncates the earlier file.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each test gets its own fixture object and so its own folder, which is removed with its files
    // when the fixture is destroyed.
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(TranslateTest, OpenKeepsThePathOnlyWhenTheFileExists)
{
    CLineTranslate translator;
    EXPECT_EQ(translator.Open(m_dir.path() + "/absent.eds"), 0);
    EXPECT_EQ(translator.Open(QString()), 0);
    EXPECT_EQ(translator.Path(), "");
    EXPECT_FALSE(translator.InputOpen());

    // Four lines with mixed ends: CR LF, a bare LF, an empty line, and a last one with no line
    // feed, which still has to be delivered. The upper-case extension is to come back as written,
    // while the language is found regardless of case.
    const QString path = Write("dev.GSG", "a\r\nb\n\nlast");
    ASSERT_EQ(translator.Open(path), 1);
    EXPECT_TRUE(translator.InputOpen());
    EXPECT_EQ(translator.GetFileExtension(), "GSG");
    EXPECT_EQ(translator.GetLanguageCode(), "de");

    EXPECT_EQ(translator.Parse(), 0);
    EXPECT_EQ(translator.m_vecLines, (std::vector<QByteArray>{"a", "b", "", "last"}));
    int status = -1;
    // Three old entries against two new ones: if GetResult appended or overwrote in place, a
    // leftover would make the comparison fail.
    QStringList arguments = {"old", "entries", "gone"};
    translator.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_SYNTAX);
    EXPECT_EQ(arguments, (QStringList{"GSG", path}));

    translator.Close();
    EXPECT_FALSE(translator.InputOpen());
    translator.Close();  // closing twice is harmless
}

TEST_F(TranslateTest, AFileThatCannotBeReadIsFoundButNotOpened)
{
    // A folder exists under its path but cannot be read as a file. Open's 1 therefore says only
    // that the path was found; the failure shows in IsInputOpen and in the status Parse sets.
    QDir(m_dir.path()).mkdir("folder.eds");
    CLineTranslate translator;
    ASSERT_EQ(translator.Open(m_dir.path() + "/folder.eds"), 1);
    EXPECT_FALSE(translator.InputOpen());
    EXPECT_EQ(translator.Parse(), 0);
    int status = -1;
    QStringList arguments = {"stale"};
    translator.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_NOT_READABLE);
    EXPECT_TRUE(arguments.isEmpty());
}

TEST_F(TranslateTest, FreshTranslatorReportsNothing)
{
    CLineTranslate translator;
    int status = -1;
    QStringList arguments = {"stale"};
    translator.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_NONE);
    EXPECT_TRUE(arguments.isEmpty());
    EXPECT_EQ(translator.GetFileExtension(), "");
    EXPECT_EQ(translator.GetLanguageCode(), "");
}

TEST_F(TranslateTest, LanguageCodeByExtension)
{
    // The last letter of a three-letter gs extension picks the language in either case; gsd and
    // gse both mean English. An unknown letter, another extension or none at all gives an empty
    // code.
    const std::pair<const char*, const char*> cases[] = {
        {"d.gsd", "en"}, {"d.GSE", "en"}, {"d.gsf", "fr"}, {"d.gsg", "de"}, {"d.gsi", "it"},
        {"d.gsp", "pt"}, {"d.gss", "es"}, {"d.gsx", ""},   {"d.eds", ""},   {"noext", ""},
    };
    for (const auto& [name, language] : cases) {
        CLineTranslate translator;
        ASSERT_EQ(translator.Open(Write(name, "x")), 1);
        EXPECT_EQ(translator.GetLanguageCode(), QString::fromLatin1(language)) << name;
    }
}

TEST_F(TranslateTest, SectionNamesFillLabelsAndKeepComments)
{
    CSectionNameTable names;
    // Every slot starts with its own index in its text, so a comment slot that was overwritten or
    // swapped with another is noticed below.
    for (int i = 0; i < 16; ++i)
        names[i] = QStringLiteral("keep%1").arg(i);
    CLineTranslate().FillSectionNames(&names);
    const char* const labels[] = {"FileSection", "FileInfo", "DeviceSection", "DeviceInfo",
                                  "CommIfSection", "CommIfInfo", "BlockSection", "BlockInfo"};
    // Labels stand in pairs, section first: type 3 compares with labels[4], CommIfSection, and
    // labels[5], CommIfInfo.
    for (quint32 type = 1; type <= 4; ++type) {
        EXPECT_EQ(names[SectionNameIndex(type, SECTION_NAME_LABEL)], labels[(type - 1) * 2]);
        EXPECT_EQ(names[SectionNameIndex(type, SECTION_NAME_INFO_LABEL)], labels[(type - 1) * 2 + 1]);
        const int comment = SectionNameIndex(type, SECTION_NAME_COMMENT);
        const int infoComment = SectionNameIndex(type, SECTION_NAME_INFO_COMMENT);
        EXPECT_EQ(names[comment], QStringLiteral("keep%1").arg(comment));
        EXPECT_EQ(names[infoComment], QStringLiteral("keep%1").arg(infoComment));
    }
}

TEST_F(TranslateTest, DestroyingThroughTheBaseReleasesTheTranslator)
{
    g_nDestroyed = 0;
    std::unique_ptr<CTranslate> pTranslator = std::make_unique<CLineTranslate>();
    ASSERT_EQ(pTranslator->Open(Write("dev.eds", "one\ntwo\n")), 1);
    pTranslator->Parse();
    // The lines the concrete translator holds must be freed (the leak check
    // sees them otherwise), and its open input closed.
    pTranslator.reset();
    // make_unique builds the translator in place, so no temporary adds to the count: exactly one
    // destruction is expected.
    EXPECT_EQ(g_nDestroyed, 1);
}

TEST_F(TranslateTest, NoBuiltInTranslatorForUnknownKinds)
{
    EXPECT_EQ(CreateTranslator(DEVICE_DESCRIPTION_NONE), nullptr);
    // The factory function returns a new object that the caller owns, hence the unique_ptr around
    // CreateTranslator's result.
    SetTranslatorFactory([](int kind) -> CTranslate* { return kind == 7 ? new CLineTranslate : nullptr; });
    std::unique_ptr<CTranslate> pMade(CreateTranslator(7));
    EXPECT_NE(pMade, nullptr);
    // The installed function outlives the test body unless it is taken out, and would then answer
    // in later tests as well.
    SetTranslatorFactory(nullptr);
    EXPECT_EQ(CreateTranslator(7), nullptr);
}

TEST_F(TranslateTest, LinesEndAtLineFeedsWithTheCarriageReturnBeforeThemDropped)
{
    // A line feed ends a line rather than separating two, so "one\ntwo\n" has two lines and "\n"
    // has one empty line. Of two carriage returns before a line feed just the last is dropped. The
    // nul case gives its lengths, 9 with the line feed and 8 without, because a plain literal
    // would be cut at the nul.
    const struct {
        QByteArray bytes;
        std::vector<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"cr\rinside\r\r\n", {"cr\rinside\r"}},
        {QByteArray("nul\0byte\n", 9), {QByteArray("nul\0byte", 8)}},
    };
    CLineTranslate translator;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        // Each file replaces the one before: nothing of it is read again.
        ASSERT_EQ(translator.Open(Write("lines.gsd", c.bytes)), 1);
        translator.m_vecLines.clear();
        translator.Parse();
        EXPECT_EQ(translator.m_vecLines, c.lines);
        EXPECT_EQ(translator.ReadAgain(), c.lines);
    }
}
