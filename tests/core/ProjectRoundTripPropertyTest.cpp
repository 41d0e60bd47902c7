// Property: a project file opened, saved as a project and opened again gives
// the same header and model (sections, parts, labels, comments, label2,
// members in order, items with the form they were read in, values with
// their element), whole, but for the nodes the first open named among its
// lines: a section or part of no known type, which no save writes, named
// by a place of its own, goes with all it holds; every other place names
// what the reader left outside the model, and takes nothing out. The
// projects are made by the shared generator (tests/support/ProfileGenerator.h)
// with every element and attribute the reader reads, now and then beside
// what it does not read, XML comments among it, each named; and a project
// written with the program's namespace under another prefix, or as the
// default namespace, reads as the same project written with the program's
// own prefix. Under every device model, as the save keeps some things only
// under some.

#include "core/CommonUtility.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/KeptContent.h"
#include "model/ProfileReader.h"
#include "platform/ResourceModule.h"
#include "platform/XmlDocument.h"
#include "tests/support/ProfileGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>

using namespace ProfileGen;

namespace {

// Fewer projects where every allocation is watched.
constexpr int kCases = kWatchedAllocations ? 25 : 120;
constexpr std::mt19937::result_type kSeed = kPropertySeed;

const QString kFormatFile = QStringLiteral("KVD+_4.0.so");

struct ST_MODEL {
    const char* file;
    int kind;
};

const ST_MODEL kModels[] = {
    {"VXNEOrrery.so", 16},
    {"VortanIEField.so", 5},
    {"VXNEOrrery_EX_5.0.so", 19},
    {"Vortan.so", 3},
};

QString Quoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Whether one of the node's own notes stands among the open's places.
bool IsNamed(const QList<ST_UNREAD_PLACE>& notes, const QList<ST_UNREAD_PLACE>& places)
{
    return std::any_of(notes.begin(), notes.end(), [&places](const ST_UNREAD_PLACE& note) { return places.contains(note); });
}

// The whole model, every part loaded, a line per node, but the nodes the
// open's places name: a section or part of no known type (named by its tag,
// or by the text or instruction it was made of), which no save writes, is
// left out with all it holds. Every other place names what the reader
// left outside the model (a tag skipped, text, an attribute, an
// instruction), so it leaves out no line.
// The sections in the order a project save writes them: every known section
// by type (FILE, DEVICE, BLOCK, COMM_IF), each type in model order, then
// those of no known type, which no save writes.
QList<CMSF_Profile_SectionInfo*> InSaveOrder(const CMSF_Profile_ProfileData& profile)
{
    QList<CMSF_Profile_SectionInfo*> sections;
    for (const quint32 dwType : GetProjectFileSectionTypes()) {
        for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(profile.m_arrSections)) {
            if (pSection->m_dwSectionType == dwType && IsInProjectFile(*pSection))
                sections.append(pSection);
        }
    }
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(profile.m_arrSections)) {
        if (!sections.contains(pSection))
            sections.append(pSection);
    }
    return sections;
}

// How the open's lines on moved sections fail the save's order: a known
// section that a save moves ahead (one of a type written before that of a
// section read ahead of it) without a line, or a line on a section that a
// save leaves where it stands. Empty when the lines name exactly the
// sections a save moves.
QString MoveFailure(const CMSF_Profile_ProfileData& profile, const QList<ST_UNREAD_PLACE>& places)
{
    const std::span<const quint32> order = GetProjectFileSectionTypes();
    qsizetype latest = -1;
    for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (!IsInProjectFile(*pSection))
            continue;
        const qsizetype rank = std::find(order.begin(), order.end(), pSection->m_dwSectionType) - order.begin();
        const bool bNamed = std::any_of(pSection->m_arrUnread.begin(), pSection->m_arrUnread.end(),
                                        [&places](const ST_UNREAD_PLACE& note) {
                                            return note.nKind == UNREAD_MOVED && places.contains(note);
                                        });
        const bool bMoved = rank < latest;
        latest = std::max(latest, rank);
        if (bMoved && !bNamed)
            return QStringLiteral("section \"%1\" is moved by the save without a line").arg(pSection->m_strLabel);
        if (bNamed && !bMoved)
            return QStringLiteral("section \"%1\" is named as moved, but a save leaves it where it stands")
                .arg(pSection->m_strLabel);
    }
    return QString();
}

QStringList Dump(CMSF_Profile_ProfileData& profile, const QList<ST_UNREAD_PLACE>& places = {})
{
    // The header first, as the tree's caption and the export's name show it.
    QStringList lines{QStringLiteral("header model %1 version %2 format %3/%4/%5 file %6 language %7")
                          .arg(Quoted(profile.m_strDeviceModel), Quoted(profile.m_strDeviceVersion))
                          .arg(profile.m_dwFormatFamily)
                          .arg(Quoted(profile.m_strFormatVersion), Quoted(profile.m_strFamilyVersion),
                               Quoted(profile.m_strFileVersion), Quoted(profile.m_strLanguage))};
    for (CMSF_Profile_SectionInfo* pSection : InSaveOrder(profile)) {
        if (pSection->m_dwSectionType == SECTIONTYPE_UNKNOW && IsNamed(pSection->m_arrUnread, places))
            continue;
        lines.append(QStringLiteral("section %1 %2 comment %3")
                         .arg(pSection->m_dwSectionType)
                         .arg(Quoted(pSection->m_strLabel), Quoted(pSection->m_strComment)));
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (pPart->m_dwPartType == PARTTYPE_UNKNOW_PART && IsNamed(pPart->m_arrUnread, places))
                continue;
            lines.append(QStringLiteral("  part %1 %2 label2 %3 comment %4 numbers %5/%6")
                             .arg(pPart->m_dwPartType)
                             .arg(Quoted(pPart->m_strLabel), Quoted(pPart->m_strLabel2), Quoted(pPart->m_strComment))
                             .arg(pPart->m_dwConditionNumber)
                             .arg(pPart->m_dwResultNumber));
            pPart->EnsureElementsLoaded();
            for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                lines.append(QStringLiteral("    member ") + Quoted(pElem->m_strLabel));
                for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    QString item = QStringLiteral("      item %1").arg(pItem->m_dwItemType);
                    if (pItem->m_bIndexed)
                        item += QStringLiteral(" index %1").arg(pItem->m_dwIndex);
                    if (pItem->m_bReadAsComment1)
                        item += QStringLiteral(" read as comment %1").arg(pItem->m_dwReadIndex);
                    for (const auto& value : pItem->m_arrData)
                        item += QStringLiteral(" [%1 %2]").arg(value.dwDataKind).arg(Quoted(value.strText));
                    lines.append(item);
                }
            }
        }
    }
    return lines;
}

QStringList Places(const QList<ST_UNREAD_PLACE>& places)
{
    QStringList text;
    for (const ST_UNREAD_PLACE& place : places)
        text.append(place.strPlace);
    return text;
}

// An XML comment of the file, where the open must name it: the labels of
// the known section and part it stands in (empty outside them), the member
// it stands in (its label, or an empty one for a row of no label), and its
// text as a place gives it.
struct ST_COMMENT_PLACE {
    QString strSection;
    QString strPart;
    bool bInMember = false;
    QString strMember;
    QString strText;
};

// Whether the element is the program's of one of the names.
bool IsNamed(const CXmlNode& node, const QString& namespaceUri, std::span<const char* const> names)
{
    if (node.Type() != EXmlNodeType::Element || node.NamespaceUri() != namespaceUri)
        return false;
    return std::any_of(names.begin() + 1, names.end(),
                       [&node](const char* name) { return node.LocalName() == QLatin1String(name); });
}

// Whether the element is a section's or part's own comment or label2,
// which is no part or member.
bool IsOwnTextElement(const CXmlNode& node)
{
    return node.LocalName() == QLatin1String("comment") || node.LocalName() == QLatin1String("label2");
}

// How a place names a comment: its text on one line, in quotes.
QString CommentWords(const CXmlNode& comment)
{
    return QStringLiteral("XML comment \"%1\"").arg(comment.Text().simplified());
}

QString LabelOf(const CXmlNode& node)
{
    return node.Attribute(QStringLiteral("label")).remove(QLatin1Char('\n'));
}

// Every XML comment of the file as read from its text: beside the root,
// among the sections, in a known section (among its parts, in its own
// comment), in a known part (among its members, in a member). One in a
// section or part of no known type goes with it.
QList<ST_COMMENT_PLACE> CommentsOfFile(const QString& text)
{
    QList<ST_COMMENT_PLACE> comments;
    const CXmlDocument document = CXmlDocument::LoadXml(text.toUtf8());
    const CXmlNode root = document.DocumentElement();
    const QString namespaceUri = root.NamespaceUri();
    // All comments below node, at the place given.
    const std::function<void(const CXmlNode&, const ST_COMMENT_PLACE&)> below = [&](const CXmlNode& node,
                                                                                 const ST_COMMENT_PLACE& place) {
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
            if (child.Type() == EXmlNodeType::Comment) {
                ST_COMMENT_PLACE comment = place;
                comment.strText = CommentWords(child);
                comments.append(comment);
            } else if (child.Type() == EXmlNodeType::Element) {
                below(child, place);
            }
        }
    };
    for (CXmlNode node = document.AsNode().FirstChild(); node; node = node.NextSibling()) {
        if (node.Type() == EXmlNodeType::Comment)
            comments.append({{}, {}, false, {}, CommentWords(node)});
    }
    for (CXmlNode section = root.FirstChild(); section; section = section.NextSibling()) {
        if (section.Type() == EXmlNodeType::Comment) {
            comments.append({{}, {}, false, {}, CommentWords(section)});
            continue;
        }
        if (!IsNamed(section, namespaceUri, MSF_PROFILE_SECTION_ELEM_NAMES))
            continue;
        const ST_COMMENT_PLACE inSection{LabelOf(section), {}, false, {}, {}};
        for (CXmlNode part = section.FirstChild(); part; part = part.NextSibling()) {
            if (part.Type() == EXmlNodeType::Comment) {
                comments.append({inSection.strSection, {}, false, {}, CommentWords(part)});
            } else if (part.Type() == EXmlNodeType::Element && IsOwnTextElement(part)) {
                below(part, inSection);
            } else if (IsNamed(part, namespaceUri, MSF_PROFILE_PART_ELEM_NAMES)) {
                const ST_COMMENT_PLACE inPart{inSection.strSection, LabelOf(part), false, {}, {}};
                for (CXmlNode member = part.FirstChild(); member; member = member.NextSibling()) {
                    if (member.Type() == EXmlNodeType::Comment)
                        comments.append({inPart.strSection, inPart.strPart, false, {}, CommentWords(member)});
                    else if (member.Type() == EXmlNodeType::Element && IsOwnTextElement(member))
                        below(member, inPart);
                    else if (member.Type() == EXmlNodeType::Element)
                        below(member, {inPart.strSection, inPart.strPart, true, LabelOf(member), {}});
                }
            }
        }
    }
    return comments;
}

// How the open's comment lines fail the file: a comment of the file that no
// line names at its place with its text, or a line that names a comment
// the file does not hold there. Empty when each comment has its one line.
QString CommentFailure(const QString& fileText, const QList<ST_UNREAD_PLACE>& places)
{
    QList<ST_UNREAD_PLACE> lines;
    for (const ST_UNREAD_PLACE& place : places) {
        if (place.nKind == UNREAD_COMMENT)
            lines.append(place);
    }
    for (const ST_COMMENT_PLACE& comment : CommentsOfFile(fileText)) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&comment](const ST_UNREAD_PLACE& line) {
            const QString member = comment.strMember.isEmpty() ? QStringLiteral(", row ")
                                                                : QStringLiteral(", member \"%1\"").arg(comment.strMember);
            return line.strPlace.endsWith(comment.strText) && line.strSection == comment.strSection
                   && line.strPart == comment.strPart && (line.nRow >= 0) == comment.bInMember
                   && (!comment.bInMember || line.strPlace.contains(member))
                   && (!comment.strSection.isEmpty() || line.strPlace.startsWith(QLatin1String("profile")));
        });
        if (found == lines.end()) {
            return QStringLiteral("the XML comment %1 in section \"%2\", part \"%3\"%4 is not named there")
                .arg(comment.strText, comment.strSection, comment.strPart,
                     comment.bInMember ? QStringLiteral(", member \"%1\"").arg(comment.strMember) : QString());
        }
        lines.erase(found);
    }
    if (!lines.isEmpty())
        return QStringLiteral("the open names an XML comment the file does not hold there: ") + lines.first().strPlace;
    return QString();
}

// The root's attributes that hold content: "name=value".
QStringList RootAttributes(const QString& path)
{
    QStringList attributes;
    const CXmlDocument document = CXmlDocument::LoadFile(path);
    for (const CXmlAttribute& attribute : document.DocumentElement().Attributes()) {
        if (IsProfileContentAttribute(attribute))
            attributes.append(attribute.strName + u'=' + attribute.strValue);
    }
    return attributes;
}

class ProjectRoundTripPropertyTest : public ::testing::TestWithParam<int>
{
protected:
    const ST_MODEL& Model() const { return kModels[GetParam()]; }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString modelFile = QString::fromLatin1(Model().file);
        const QString program = m_dir.path() + "/bin";
        QDir(program).mkpath("PrivatePlugin");
        QDir(program).mkpath("PublicPlugin");
        for (const QString& file : {QString("PublicPlugin/") + kFormatFile, QString("PublicPlugin/") + modelFile}) {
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
        pContent->Value = modelFile;
        pType->Contents.append(pContent);
        ASSERT_EQ(m_pUtility->LoadPluginsForProfileType(), 1);
        m_pUtility->m_strProjectExt = QStringLiteral("kvdproj");

        CMSF_Profile_ProfileData base(QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj"), Model().kind);
        m_base = FromProfile(base);
        m_base.strNamespace = QString::fromLatin1(PROFILE_NAMESPACE_MAIN);
    }

    void TearDown() override
    {
        m_pUtility->CloseProfile();
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    void Write(const QString& path, const Project& project)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ToXml(project).toUtf8());
    }

    std::unique_ptr<CMSF_Profile_ProfileData> Open(const QString& path, QString& failure)
    {
        try {
            return std::make_unique<CMSF_Profile_ProfileData>(path, Model().kind);
        } catch (...) {
            failure = QStringLiteral("refused to open ") + QFileInfo(path).fileName();
            return nullptr;
        }
    }

    // The first way the case breaks the property; empty where it holds.
    QString Failure(const Project& project)
    {
        const QString first = m_dir.filePath(QStringLiteral("first.kvdproj"));
        const QString saved = m_dir.filePath(QStringLiteral("saved.kvdproj"));
        Write(first, project);
        QString failure;
        auto pFirst = Open(first, failure);
        if (!pFirst)
            return failure;
        const QList<ST_UNREAD_PLACE> places = DescribeUnreadContent(*pFirst);
        const QStringList before = Dump(*pFirst, places);
        // Each XML comment is named by itself, at its place, with its text.
        if (const QString comments = CommentFailure(ToXml(project), places); !comments.isEmpty())
            return comments;
        // A save writes the sections grouped by type: the sections it moves
        // ahead, and only those, are named; then the models are compared in
        // save order.
        if (const QString moved = MoveFailure(*pFirst, places); !moved.isEmpty())
            return moved;
        QFile::remove(saved);
        m_pUtility->m_pProfile = pFirst.release();
        try {
            if (m_pUtility->SaveProfile(saved) != 0)
                failure = QStringLiteral("the save failed");
        } catch (...) {
            failure = QStringLiteral("the save threw");
        }
        m_pUtility->CloseProfile();
        if (!failure.isEmpty())
            return failure;
        auto pSecond = Open(saved, failure);
        if (!pSecond)
            return failure;
        const QString lines = QStringLiteral("\nthe open's lines:\n  ") + Places(places).join(QStringLiteral("\n  "));

        // The second open gives every line the first gave but those of the
        // nodes the first named, and nothing else.
        const QStringList after = Dump(*pSecond);
        for (qsizetype n = 0; n < std::max(before.size(), after.size()); ++n) {
            if (n < before.size() && n < after.size() && before[n] == after[n])
                continue;
            const QStringList context = before.mid(std::max<qsizetype>(0, n - 3), std::min<qsizetype>(n, 3));
            return QStringLiteral("the model changed without a line, first at:\n  %1\nbecame\n  %2\nbelow the lines\n  %3%4")
                .arg(n < before.size() ? before[n] : QStringLiteral("(nothing)"),
                     n < after.size() ? after[n] : QStringLiteral("(nothing)"), context.join(QStringLiteral("\n  ")),
                     lines);
        }
        // What the root holds beside its namespaces is kept, or named.
        const QStringList keptAttributes = RootAttributes(saved);
        for (const QString& attribute : RootAttributes(first)) {
            const QString name = attribute.section(u'=', 0, 0);
            const bool bNamed = std::any_of(places.begin(), places.end(), [&](const ST_UNREAD_PLACE& place) {
                return place.strPlace.contains(u'"' + name + u'"');
            });
            if (!keptAttributes.contains(attribute) && !bNamed)
                return QStringLiteral("the root's attribute %1 was left out without a line").arg(attribute) + lines;
        }
        return {};
    }

    // The same project under the program's own prefix reads the same.
    QString PrefixFailure(const Project& project)
    {
        Project own = project;
        own.strPrefix = QStringLiteral("p");
        const QString ownPath = m_dir.filePath(QStringLiteral("own.kvdproj"));
        const QString otherPath = m_dir.filePath(QStringLiteral("other.kvdproj"));
        Write(ownPath, own);
        Write(otherPath, project);
        QString failure;
        auto pOwn = Open(ownPath, failure);
        auto pOther = Open(otherPath, failure);
        if (!pOwn || !pOther)
            return failure;
        const QStringList ownPlaces = Places(DescribeUnreadContent(*pOwn));
        const QStringList otherPlaces = Places(DescribeUnreadContent(*pOther));
        if (Dump(*pOwn) != Dump(*pOther) || ownPlaces.size() != otherPlaces.size()) {
            return QStringLiteral("under prefix \"%1\" the project reads otherwise; its lines:\n  %2")
                .arg(project.strPrefix, otherPlaces.join(QStringLiteral("\n  ")));
        }
        return {};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    Project m_base;
};

}  // namespace

TEST_P(ProjectRoundTripPropertyTest, OpenSaveOpenGivesTheSameModelOrTheOpenNamedTheDifference)
{
    // Two projects of one change each: attributes on the root, which no node
    // of the model holds, and a part's label2.
    Project rooted = m_base;
    rooted.strRootAttributes = QStringLiteral(" flag=\"1\" xml:lang=\"en\"");
    const QString rootFailure = Failure(rooted);
    EXPECT_TRUE(rootFailure.isEmpty()) << "planted root attributes: " << rootFailure.toStdString();
    Project labelled = m_base;
    Part parameters;
    parameters.dwType = PARTTYPE_BLOCK_PARAMETER;
    parameters.strLabel = QStringLiteral("BP");
    parameters.strLabel2 = QStringLiteral("SecondName");
    Member member;
    member.strLabel = QStringLiteral("bp");
    parameters.members.append(member);
    labelled.FindSection(SECTIONTYPE_BLOCK)->parts.append(parameters);
    const QString labelFailure = Failure(labelled);
    EXPECT_TRUE(labelFailure.isEmpty()) << "planted label2: " << labelFailure.toStdString();

    std::mt19937 random(kSeed + GetParam());
    CProfileGenerator::Options options;
    options.bUnreadContent = true;
    options.bAnyPrefix = true;
    CProfileGenerator generator(random, options);
    QMap<QString, QString> failures;  // the first of each kind, by its first line
    QMap<QString, int> counts;
    for (int index = 0; index < kCases; ++index) {
        CaseNotes notes;
        const Project project = generator.Next(m_base, notes);
        QString failure = project.strPrefix == QLatin1String("p") ? Failure(project) : PrefixFailure(project);
        if (failure.isEmpty())
            continue;
        const QString kind = failure.section(u'\n', 0, 0).left(120);
        ++counts[kind];
        if (!failures.contains(kind)) {
            failures[kind] = QStringLiteral("seed %1, case %2; planted: %3\n%4")
                                 .arg(kSeed + GetParam())
                                 .arg(index)
                                 .arg(notes.planted.join(QStringLiteral("; ")), failure.left(3000));
        }
    }
    QString report;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        report += QStringLiteral("%1 cases:\n%2\n\n").arg(counts[it.key()]).arg(it.value());
    EXPECT_TRUE(failures.isEmpty()) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceModel, ProjectRoundTripPropertyTest, ::testing::Range(0, int(std::size(kModels))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(kModels[info.param].file);
                             name.chop(3);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });
