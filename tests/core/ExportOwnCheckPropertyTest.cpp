// Property: a project the export's check passes writes a profile file that
// passes its own check. The projects are generated from a fixed seed: parts
// of every type in the block and communication-interface sections and in a
// section of no known type, several parts under one label, and references
// of every kind (REF, a RANGE to a decision table, range bounds, condition
// variables, structure and enumeration references, item references to
// every item type, REMARK included) into and out of what the profile file
// keeps. The export runs in-process with the shipped plug-ins as the batch
// EXPORT runs it: the check sequence on the project, then the format's save.

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/ProfileModel.h"

#include "platform/ResourceModule.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Fewer projects where every allocation is watched.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCases = 40;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kCases = 40;
#else
constexpr int kCases = 200;
#endif
#else
constexpr int kCases = 200;
#endif
constexpr std::mt19937::result_type kSeed = 20261216;

const QString kFormatFile = QStringLiteral("KVD+_4.0.so");
const QString kTsnFile = QStringLiteral("VXNEOrrery.so");

// One generated part: where it stands, its XML element and its members.
struct GenPart {
    QString section;  // label of the section it is written into
    QString tag;      // element name of the part
    QString label;
    QStringList members;
    bool bCondition = false;
};

// The sections parts are generated into: the two of the base project, and
// one of a type the program does not know.
const char* const kSections[] = {"BlockSection", "CommIfSection", "FS"};

// Every part type the format names, and one it does not.
const char* const kPartTags[] = {
    "blockInput", "blockOutput", "blockParameter", "blockCommand", "commIfInput", "commIfOutput",
    "commIfParameter", "commIfCommand", "method", "message", "struct", "enum", "select", "commandArgument",
    "condition", "futurePart",
};

// Item names an item reference asks for: every column of some part, and
// REMARK, which only the project keeps.
const char* const kItemNames[] = {"VALUE", "DEFAULT", "ASSIGN", "REMARK", "NAME", "DATATYPE", "CODE",
                                  "ACCESS", "OFFSET", "RANGE", "CATEGORY", "LABEL2", "COMMENT", "REF"};

class ProjectGenerator
{
public:
    explicit ProjectGenerator(std::mt19937& random) : m_random(random) {}

    // The XML inserted at the end of each section, by section label.
    QMap<QString, QString> Generate()
    {
        m_parts.clear();
        const int count = Pick(3, 7);
        for (int n = 0; n < count; ++n) {
            GenPart part;
            const int where = Pick(1, 100);
            part.section = QString::fromLatin1(kSections[where <= 48 ? 0 : where <= 95 ? 1 : 2]);
            part.tag = QString::fromLatin1(kPartTags[Pick(0, int(std::size(kPartTags)) - 1)]);
            // Few labels: parts of one label in one section come up now and then.
            part.label = QStringLiteral("P") + QChar(u'A' + Pick(0, 5));
            part.bCondition = part.tag == QLatin1String("condition");
            const int members = part.bCondition ? 3 : Pick(1, 2);
            // A member label the label rules refuse, now and then.
            for (int m = 0; m < members; ++m)
                part.members.append(QString::fromLatin1(Chance(5) ? "1E%1" : "E%1").arg(++m_nMember));
            m_parts.append(part);
        }
        QMap<QString, QString> xml;
        for (const GenPart& part : std::as_const(m_parts))
            xml[part.section] += PartXml(part);
        return xml;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    // A part label, qualified by its section or not.
    QString PartPath(const GenPart& from, const GenPart& to)
    {
        return to.section == from.section && Chance(50) ? to.label : to.section + u'.' + to.label;
    }

    const GenPart& AnyPart() { return m_parts[Pick(0, int(m_parts.size()) - 1)]; }

    // Mostly a part of the tag the reference's rules ask for, wherever it
    // stands, now and then any part.
    const GenPart& PartOfTag(const char* tag)
    {
        QList<const GenPart*> found;
        for (const GenPart& part : std::as_const(m_parts)) {
            if (part.tag == QLatin1String(tag))
                found.append(&part);
        }
        return found.isEmpty() || Chance(5) ? AnyPart() : *found[Pick(0, int(found.size()) - 1)];
    }

    QString PartPath(const GenPart& from, const char* tag) { return PartPath(from, PartOfTag(tag)); }

    QString MemberPath(const GenPart& from, const char* tag)
    {
        const GenPart& to = PartOfTag(tag);
        return PartPath(from, to) + u'.' + to.members[Pick(0, int(to.members.size()) - 1)];
    }

    QString ItemReference(const GenPart& from)
    {
        static const char* const kTargets[] = {"blockParameter", "commIfParameter", "struct", "commandArgument"};
        return QStringLiteral("$(") + MemberPath(from, kTargets[Pick(0, 3)]) + u'.'
            + QString::fromLatin1(kItemNames[Pick(0, int(std::size(kItemNames)) - 1)]) + u')';
    }

    static QString Item(const char* tag, const QString& text, const char* value = "item")
    {
        return QStringLiteral("<p:%1><p:%2>%3</p:%2></p:%1>").arg(QLatin1String(tag), QLatin1String(value), text);
    }

    QString Remark(const GenPart& from)
    {
        if (!Chance(30))
            return {};
        return Item("remark", Chance(50) ? QStringLiteral("0x30") : ItemReference(from));
    }

    // Bounds and decision tables only where the rules allow them.
    QString Range(const GenPart& from, bool bParameter)
    {
        switch (Pick(0, 4)) {
        case 0:
            return Item("range", QStringLiteral("[0,9]"));
        case 1:
            if (bParameter)
                return Item("range", QStringLiteral("[0,$(") + MemberPath(from, "blockParameter") + QStringLiteral(".VALUE)]"));
            return {};
        case 2:
            if (bParameter)
                return Item("range", PartPath(from, "condition") + QStringLiteral(".RESULT1"), "conditionRefItem");
            return {};
        case 3:
            return Item("range", PartPath(from, "enum"), "enumRefItem");
        default:
            return {};
        }
    }

    QString DataType(const GenPart& from)
    {
        if (Chance(20))
            return Item("datatype", PartPath(from, "struct"), "structRefItem");
        return Item("datatype", QStringLiteral("UINT16"));
    }

    QString MemberItems(const GenPart& part)
    {
        const QString name = Item("name", QStringLiteral("n"));
        const QString& tag = part.tag;
        if (tag == QLatin1String("blockInput") || tag == QLatin1String("blockOutput"))
            return name + DataType(part) + Item("access", QStringLiteral("NA"));
        if (tag == QLatin1String("blockParameter")) {
            return name + DataType(part) + (Chance(40) ? Item("default", QStringLiteral("3")) : QString())
                + Range(part, true) + Item("access", QStringLiteral("RW"));
        }
        if (tag == QLatin1String("blockCommand"))
            return name + (Chance(50) ? Item("argument", PartPath(part, "commandArgument")) : QString());
        if (tag.startsWith(QLatin1String("commIf")) && tag != QLatin1String("commIfCommand")) {
            // Each kind refers to the block part its rules name.
            const char* block = tag == QLatin1String("commIfInput")    ? "blockOutput"
                                : tag == QLatin1String("commIfOutput") ? "blockInput"
                                                                       : "blockParameter";
            if (Chance(60))
                return Item("ref", Chance(20) ? MemberPath(part, "struct") : MemberPath(part, block));
            const char* access = tag == QLatin1String("commIfParameter") ? "RW" : "RF";
            return name + DataType(part) + Item("access", QLatin1String(access)) + Item("assign", QStringLiteral("0x20"))
                + Range(part, false);
        }
        if (tag == QLatin1String("commIfCommand"))
            return Chance(70) ? Item("ref", MemberPath(part, "blockCommand")) : name;
        if (tag == QLatin1String("method")) {
            return name + Item("target", MemberPath(part, "commIfParameter"))
                + Item("methodType", QStringLiteral("PARAMETER"))
                + Item("writeRegister", Chance(30) ? ItemReference(part) : QStringLiteral("RWw0"))
                + Item("writeData", ItemReference(part)) + Item("writeDatatype", QStringLiteral("WORD"));
        }
        if (tag == QLatin1String("message")) {
            return name + Item("target", MemberPath(part, "commIfParameter"))
                + Item("messageType", QStringLiteral("PARAMETER")) + Item("requestData", ItemReference(part))
                + Item("requestDatatype", QStringLiteral("WORD"));
        }
        if (tag == QLatin1String("struct")) {
            return Item("offset", QStringLiteral("0.0"))
                + (Chance(40) ? Item("ref", MemberPath(part, "blockParameter"))
                              : name + Item("datatype", QStringLiteral("WORD")));
        }
        if (tag == QLatin1String("enum"))
            return name + Item("code", QStringLiteral("1"));
        if (tag == QLatin1String("commandArgument"))
            return Item("access", QStringLiteral("RW")) + name + Item("datatype", QStringLiteral("WORD"));
        // SELECT and a part of no known type: anything.
        return name + Item("default", ItemReference(part));
    }

    QString ConditionXml(const GenPart& part)
    {
        const QString variable =
            Chance(10) ? QStringLiteral("Bad.VALUE") : MemberPath(part, "blockParameter") + QStringLiteral(".VALUE");
        QString xml = QStringLiteral("<p:condition label=\"%1\" conditionNumber=\"1\" resultNumber=\"1\">"
                                     "<p:conditionVariable><p:conditionXVariable index=\"1\"><p:item>%2</p:item>"
                                     "</p:conditionXVariable></p:conditionVariable>")
                          .arg(part.label, variable);
        xml += QStringLiteral("<p:conditionMember><p:conditionX index=\"1\"><p:item>1</p:item></p:conditionX>"
                              "<p:resultX index=\"1\"><p:item>[0,5]</p:item></p:resultX></p:conditionMember>"
                              "<p:conditionMember><p:conditionX index=\"1\"><p:item>DEFAULT</p:item></p:conditionX>"
                              "<p:resultX index=\"1\"><p:item>[0,9]</p:item></p:resultX></p:conditionMember>");
        return xml + QStringLiteral("</p:condition>");
    }

    QString PartXml(const GenPart& part)
    {
        if (part.bCondition)
            return ConditionXml(part);
        QString xml = QStringLiteral("<p:%1 label=\"%2\">").arg(part.tag, part.label);
        for (const QString& member : part.members) {
            xml += QStringLiteral("<p:%1Member label=\"%2\">").arg(part.tag, member) + MemberItems(part) + Remark(part)
                + QStringLiteral("</p:%1Member>").arg(part.tag);
        }
        return xml + QStringLiteral("</p:%1>").arg(part.tag);
    }

    std::mt19937& m_random;
    QList<GenPart> m_parts;
    int m_nMember = 0;
};

QStringList Errors(const CCheckMessageArray& messages)
{
    QStringList errors;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            errors.append(message.strText);
    }
    return errors;
}

class ExportOwnCheckPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString program = m_dir.path() + "/bin";
        QDir(program).mkpath("PrivatePlugin");
        QDir(program).mkpath("PublicPlugin");
        QDir(program).mkpath("Schema/4");
        for (const QString& file : {QString("PublicPlugin/") + kFormatFile, QString("PublicPlugin/") + kTsnFile,
                                    QString("Schema/4/KVDPSchema.xsd")}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALLISKER_PROGRAM_DIR "/") + file, program + '/' + file))
                << file.toStdString();
        }
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(program);
        _PROFILE_TYPE* pType = m_pUtility->m_pSystemSetting->pProfileType;
        pType->Value = kFormatFile;
        auto* pContent = new _PROFILE_CONTENT;
        pContent->Value = kTsnFile;
        pType->Contents.append(pContent);
        ASSERT_EQ(m_pUtility->LoadPluginsForProfileType(), 1);

        QFile base(QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj"));
        ASSERT_TRUE(base.open(QIODevice::ReadOnly));
        m_base = QString::fromUtf8(base.readAll());
    }

    void TearDown() override
    {
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    // The project with the generated parts at the end of their sections.
    QString Project(const QMap<QString, QString>& added) const
    {
        QString text = m_base;
        text.insert(text.indexOf(QLatin1String("</p:block>")), added.value("BlockSection"));
        text.insert(text.indexOf(QLatin1String("</p:commIf>")), added.value("CommIfSection"));
        if (added.contains("FS")) {
            text.insert(text.indexOf(QLatin1String("</p:profile>")),
                        QStringLiteral("<p:futureSection label=\"FS\">") + added.value("FS")
                            + QStringLiteral("</p:futureSection>"));
        }
        return text;
    }

    CCheckMessageArray Check(CMSF_Profile_ProfileData& profile)
    {
        CCheckMessageArray messages;
        EXPECT_EQ(RunCheckSequence(*m_pUtility, &profile, &profile, nullptr, messages), 1);
        return messages;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    QString m_base;
};

}  // namespace

TEST_F(ExportOwnCheckPropertyTest, WhereTheExportPassesTheFileItWritesPassesItsOwnCheck)
{
    std::mt19937 random(kSeed);
    ProjectGenerator generator(random);
    const QString projectPath = m_dir.path() + "/case.kvdproj";
    const QString filePath = m_dir.path() + "/case.kvdp";
    const QString schema = m_dir.path() + "/bin/Schema/%s/KVDPSchema.xsd";
    IProfilePlugin& format = m_pUtility->GetFormatPlugin();
    int exported = 0;
    for (int index = 0; index < kCases; ++index) {
        const QMap<QString, QString> added = generator.Generate();
        const auto trace = [&] {
            QString text = QStringLiteral("seed %1, case %2; parts added:\n").arg(kSeed).arg(index);
            for (auto it = added.cbegin(); it != added.cend(); ++it)
                text += it.key() + QStringLiteral(": ") + it.value() + u'\n';
            return text.toStdString();
        };
        {
            QFile file(projectPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Project(added).toUtf8());
        }
        CMSF_Profile_ProfileData project(projectPath, 16);
        if (!Errors(Check(project)).isEmpty())
            continue;  // the export stops here
        QFile::remove(filePath);
        int saved = 0;
        ASSERT_NO_THROW(saved = CallIntoPlugin([&] { return format.SaveProfileXml(filePath, &project); }))
            << trace();
        ASSERT_EQ(saved, 1) << trace();
        ++exported;

        std::unique_ptr<CMSF_Profile_ProfileData> pWritten;
        ASSERT_NO_THROW(pWritten = std::make_unique<CMSF_Profile_ProfileData>(filePath, schema, 16)) << trace();
        const QStringList errors = Errors(Check(*pWritten));
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString() << "\n" << trace();
    }
    // The generator must leave the export something to write.
    EXPECT_GT(exported, kCases / 10);
}
