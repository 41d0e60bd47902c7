// The command-information editor over generated profiles: commands the
// editor saved, then edited by hand (parts and members of the user's under
// and beside the generated labels, in other letter case and of other types,
// items changed in text and value kind, labels renumbered). Whenever the
// editor opens, OK with the rows as they are gives back every member, and
// the editor opens what OK wrote; whenever it refuses, it says where.

#include "CnvTestSupport.h"
#include "model/ProfileXmlWriter.h"
#include "platform/Message.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace cnv_test;

namespace {

constexpr unsigned PROPERTY_SEED = 0x0c3d1f07u;
constexpr int PROPERTY_CASES = 1200;

constexpr ST_STRING_ROW PROPERTY_MESSAGE_ROWS[] = {
    {IDS_CMDINFO_LOAD_FAILED, "cannot read."},
    {IDS_CMDINFO_GENERATED_PARTS, ""},
    {IDS_CMDINFO_DO_NOT_EDIT, ""},
    {IDS_CMDINFO_UNKEPT_ITEM, "not held %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_SECOND_MEMBER, "second member %1!s! %2!s!"},
    {IDS_CMDINFO_SECOND_PART, "second part %1!s!"},
    {IDS_CMDINFO_PART_RESPELLED, "respelled %1!s! %2!s!"},
    {IDS_CMDINFO_ITEM_DIFFERS, "differs %1!s! %2!s! %3!s! %4!s! %5!s!"},
    {IDS_CMDINFO_COPY_DIFFERS, "copy %1!s! %2!s! %3!s! %4!s! %5!s! %6!s! %7!s!"},
    {IDS_CMDINFO_FORM_DIFFERS, "form %1!s! %2!s! %3!s! %4!s! %5!s! %6!s!"},
    {IDS_CMDINFO_LEADS_NOWHERE, "nowhere %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_PART_TYPE, "type %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_PART_MISSING, "missing %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_SECOND_FIXED_PART, "second fixed %1!s! %2!s!"},
    {IDS_CMDINFO_NO_VALUE, "no value %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_EXPECT_TEXT, "a text"},
    {IDS_CMDINFO_EXPECT_TYPE, "a type"},
    {IDS_CMDINFO_EXPECT_BOUNDS, "bounds"},
    {IDS_CMDINFO_EXPECT_REQUEST, "a request"},
    {IDS_CMDINFO_EXPECT_MESSAGE_TYPE, "a message type"},
    {IDS_CMDINFO_EXPECT_WORDS, "words"},
};

// The rows of a generated command list.
class CRowMaker
{
public:
    explicit CRowMaker(std::mt19937& rng) : m_rng(rng) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    template <class T, size_t N>
    const T& Pick(const T (&choices)[N])
    {
        return choices[Pick(static_cast<int>(N))];
    }

    CDataCmdArray Entries()
    {
        CDataCmdArray rows;
        rows.SetKind(CMDROW_ENUM_SET);
        const int n = 1 + Pick(2);
        for (int i = 0; i < n; ++i)
            rows.Add(new CDataCmdEnumSet(QString::number(i), Pick(NAMES), Pick(COMMENTS), Pick(COMMENTS)));
        return rows;
    }

    CDataCmdStructSet* Member(int index)
    {
        static const char* const TYPES[] = {"BOOL", "UINT8", "WORD", "INT16"};
        const QString type = QLatin1String(Pick(TYPES));
        const QString offset = QStringLiteral("0.%1").arg(index * 8);
        if (Pick(2) == 0) {
            const CDataCmdArray entries = Entries();
            return new CDataCmdStructSet(type, Pick(NAMES), Pick(COMMENTS), offset, "", "", 0, "", "", 1, &entries);
        }
        const bool bRange = type == "UINT8";
        return new CDataCmdStructSet(type, Pick(NAMES), Pick(COMMENTS), offset, "", "", bRange ? 1 : 0,
                                     bRange ? "100" : "", bRange ? "0" : "", 0, nullptr);
    }

    CDataCmdDetail* Argument()
    {
        switch (Pick(4)) {
        case 0: {
            CDataCmdArray members;
            members.SetKind(CMDROW_STRUCT_SET);
            const int n = 1 + Pick(2);
            for (int i = 0; i < n; ++i)
                members.Add(Member(i));
            return new CDataCmdDetail("STRUCT", Pick(NAMES), Pick(COMMENTS), "", "", 0, "", "", 1, &members, 0,
                                      nullptr, "");
        }
        case 1: {
            const CDataCmdArray entries = Entries();
            return new CDataCmdDetail("UINT8", Pick(NAMES), Pick(COMMENTS), "", "", 0, "", "", 0, nullptr, 1,
                                      &entries, "");
        }
        case 2:
            return new CDataCmdDetail("INT16", Pick(NAMES), Pick(COMMENTS), "0.1", "s", 1, "10", "-10", 0, nullptr, 0,
                                      nullptr, "");
        default: return Detail(Pick(2) ? "DWORD" : "WORD", Pick(NAMES));
        }
    }

    CDataBaseCmd* Command()
    {
        const QString name = Pick(NAMES);
        const QString comment = Pick(COMMENTS);
        const QString address = QString::number(0x1000 + 0x10 * Pick(16), 16);
        CDataCmdArray addresses;
        addresses.SetKind(CMDROW_ADDR_SET);
        const int nAddresses = 1 + Pick(2);
        for (int i = 0; i < nAddresses; ++i)
            addresses.Add(Address(QStringLiteral("Unit%1").arg(i + 1), QString::number(0x1000 + 0x100 * i, 16)));
        CDataCmdArray details;
        details.SetKind(CMDROW_DETAIL);
        switch (Pick(4)) {
        case 0: return ErrorClear(name, comment);
        case 1: {
            const int n = 1 + Pick(2);
            for (int i = 0; i < n; ++i)
                details.Add(Detail("WORD", "", QString::number(Pick(0x10000), 16)));
            return cnv_test::Command(CMDKIND_FIXED_WRITE, name, comment, address, details, addresses);
        }
        default: {
            const int n = 1 + Pick(2);
            for (int i = 0; i < n; ++i)
                details.Add(Argument());
            return cnv_test::Command(Pick(2) ? CMDKIND_READ : CMDKIND_WRITE, name, comment, address, details,
                                     addresses);
        }
        }
    }

    static constexpr const char* NAMES[] = {"Lesen \xC3\x84", "ReadStatus", "mode", "x y"};
    static constexpr const char* COMMENTS[] = {"", "note", "Kommentar \xC3\xBC"};

private:
    std::mt19937& m_rng;
};

// The rows as text, every field and flag, sub-rows after their row.
void AppendRowFields(const CDataCmdArray& rows, int depth, QStringList* pLines)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        const CDataBaseCmd* pRow = rows.GetAt(i);
        QStringList cells;
        for (int field = 0; field <= 12; ++field)
            cells << pRow->GetText(field) + u'/' + QString::number(pRow->GetFlag(field));
        *pLines << QString(depth, u' ') + QString::number(pRow->GetKind()) + u' ' + cells.join(u'|');
        for (int which = 0; which < pRow->GetSubRowArrayCount(); ++which) {
            if (const CDataCmdArray* pSubRows = const_cast<CDataBaseCmd*>(pRow)->GetSubRows(which))
                AppendRowFields(*pSubRows, depth + 1, pLines);
        }
    }
}

QStringList RowFieldLines(const CDataCmdOperator& rows)
{
    QStringList lines;
    AppendRowFields(const_cast<CDataCmdOperator&>(rows).GetRows(), 0, &lines);
    return lines;
}

class CmdInfoProperty : public CCnvFixture
{
protected:
    CmdInfoProperty() { m_table.Add(PROPERTY_MESSAGE_ROWS, std::size(PROPERTY_MESSAGE_ROWS)); }

    void ClearParts()
    {
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
            qDeleteAll(pSection->m_arrParts);
            pSection->m_arrParts.clear();
        }
    }

    std::vector<CMSF_Profile_PartInfo*> AllParts() const
    {
        std::vector<CMSF_Profile_PartInfo*> parts;
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock})
            parts.insert(parts.end(), pSection->m_arrParts.begin(), pSection->m_arrParts.end());
        return parts;
    }

    std::vector<CMSF_Profile_ElemInfo*> AllMembers() const
    {
        std::vector<CMSF_Profile_ElemInfo*> members;
        for (CMSF_Profile_PartInfo* pPart : AllParts())
            members.insert(members.end(), pPart->m_arrElems.begin(), pPart->m_arrElems.end());
        return members;
    }

    // A member as the profile file writes it: section, part and its type,
    // and member, then each item with its value elements.
    static QString MemberKey(const CMSF_Profile_ElemInfo* pElem)
    {
        const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
        return QStringLiteral("%1/%2(%3)/%4")
            .arg(pPart->m_pParentSection->m_strLabel, pPart->m_strLabel)
            .arg(pPart->m_dwPartType)
            .arg(pElem->m_strLabel);
    }
    static QStringList MemberItems(const CMSF_Profile_ElemInfo* pElem)
    {
        QStringList items;
        for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            QString item = GetItemTypeName(pItem->m_dwItemType) + u'=';
            for (const ST_PROFILE_XML_VALUE& value :
                 GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH))
                item += QStringLiteral("<%1>%2").arg(value.dwElement).arg(value.strText);
            items << item;
        }
        return items;
    }

    // Every member, sorted: OK may put generated parts at another place.
    QStringList Members() const
    {
        QStringList lines;
        for (const CMSF_Profile_ElemInfo* pElem : AllMembers())
            lines << MemberKey(pElem) + u':' + MemberItems(pElem).join(u' ');
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // What OK lost of the members: a member the editor did not read that
    // is not there as it was, or an item of a member it read that is not
    // in the member of that label any more (OK may add what the rows
    // give it, such as a comment taken out by hand).
    static QStringList Lost(const QStringList& before, const QStringList& after,
                            const QSet<QString>& readMembers)
    {
        QStringList rest = after;
        QStringList lost;
        for (const QString& line : before) {
            const QString key = line.section(u':', 0, 0);
            if (!readMembers.contains(key)) {
                if (!rest.removeOne(line))
                    lost << line;
                continue;
            }
            const auto same = std::find_if(rest.begin(), rest.end(), [&key](const QString& other) {
                return other.section(u':', 0, 0) == key;
            });
            QStringList items = same == rest.end() ? QStringList() : same->section(u':', 1).split(u' ');
            for (const QString& item : line.section(u':', 1).split(u' ', Qt::SkipEmptyParts)) {
                if (!items.removeOne(item))
                    lost << key + QStringLiteral(": ") + item;
            }
            if (same != rest.end())
                rest.erase(same);
        }
        return lost;
    }

    // One hand edit, described in *pWhat.
    void Mutate(CRowMaker& pick, QStringList* pWhat)
    {
        const std::vector<CMSF_Profile_PartInfo*> parts = AllParts();
        const std::vector<CMSF_Profile_ElemInfo*> members = AllMembers();
        const auto otherCase = [&pick](const QString& label) {
            return pick.Pick(2) ? label.toLower() : label.toUpper();
        };
        const auto renumbered = [](QString label) {
            if (!label.isEmpty() && label.back().isDigit())
                label.back() = label.back() == u'9' ? u'8' : u'9';
            return label;
        };
        const auto anyLabel = [&](const QString& generated) -> QString {
            switch (pick.Pick(5)) {
            case 0: return generated;
            case 1: return otherCase(generated);
            case 2: return renumbered(generated);
            case 3: return QStringLiteral("CInfo_Arg_Gr009");
            default: return QStringLiteral("Mine");
            }
        };
        static const quint32 PART_TYPES[] = {PARTTYPE_STRUCT,          PARTTYPE_ENUM,        PARTTYPE_COMMAND_ARGUMENT,
                                             PARTTYPE_BLOCK_PARAMETER, PARTTYPE_MESSAGE,     PARTTYPE_COMM_IF_COMMAND,
                                             PARTTYPE_BLOCK_COMMAND,   PARTTYPE_UNKNOW_PART};
        switch (pick.Pick(parts.empty() ? 1 : members.empty() ? 2 : 5)) {
        case 0: {  // a part of the user's
            CMSF_Profile_SectionInfo* pSection = pick.Pick(2) ? m_pCommIf : m_pBlock;
            const QString label = anyLabel(parts.empty() ? QStringLiteral("CInfo_Block_Data")
                                                         : parts[pick.Pick(int(parts.size()))]->m_strLabel);
            const quint32 type = pick.Pick(PART_TYPES);
            CMSF_Profile_PartInfo* pPart = AddPart(pSection, label, type);
            const bool bFirst = pick.Pick(2) == 0;
            if (bFirst)
                pSection->m_arrParts.move(pSection->m_arrParts.indexOf(pPart), 0);
            const QString member = anyLabel(members.empty() ? QStringLiteral("CInfo_C_Gr001")
                                                            : members[pick.Pick(int(members.size()))]->m_strLabel);
            AddElem(pPart, member, {{ITEMTYPE_NAME, "u"}});
            *pWhat << QStringLiteral("part %1 of type %2 %3 in %4 with member %5")
                          .arg(label)
                          .arg(type)
                          .arg(bFirst ? "first" : "last", pSection->m_strLabel, member);
            return;
        }
        case 1: {  // a part edited
            CMSF_Profile_PartInfo* pPart = parts[pick.Pick(int(parts.size()))];
            if (pick.Pick(2)) {
                const quint32 type = pick.Pick(PART_TYPES);
                *pWhat << QStringLiteral("part %1 made type %2").arg(pPart->m_strLabel).arg(type);
                pPart->m_dwPartType = type;
            } else {
                const QString label = otherCase(pPart->m_strLabel);
                *pWhat << QStringLiteral("part %1 relabelled %2").arg(pPart->m_strLabel, label);
                pPart->m_strLabel = label;
            }
            return;
        }
        case 2: {  // a member of the user's
            CMSF_Profile_PartInfo* pPart = parts[pick.Pick(int(parts.size()))];
            const QString label = anyLabel(members.empty() ? QStringLiteral("CInfo_C_Gr001")
                                                           : members[pick.Pick(int(members.size()))]->m_strLabel);
            CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label, {{ITEMTYPE_NAME, "u"}});
            // A message of the user's says so.
            if (pPart->m_dwPartType == PARTTYPE_MESSAGE && pick.Pick(3) != 0) {
                pElem->AddItem(new CMSF_Profile_ItemInfo(ITEMTYPE_MESSAGE_TYPE));
                pElem->m_arrItems.back()->AddData(0, "OTHER");
            }
            *pWhat << QStringLiteral("member %1 added to %2").arg(label, pPart->m_strLabel);
            return;
        }
        case 3: {  // a member relabelled
            CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
            const QString label = pick.Pick(2) ? otherCase(pElem->m_strLabel) : renumbered(pElem->m_strLabel);
            *pWhat << QStringLiteral("member %1 relabelled %2").arg(pElem->m_strLabel, label);
            pElem->m_strLabel = label;
            return;
        }
        default: {  // an item edited
            CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
            if (pElem->m_arrItems.isEmpty() || pick.Pick(5) == 0) {
                static const quint32 TYPES[] = {ITEMTYPE_NAME, ITEMTYPE_COMMENT, ITEMTYPE_REMARK, ITEMTYPE_RANGE,
                                                ITEMTYPE_MIN_INC};
                const quint32 type = pick.Pick(TYPES);
                pElem->AddItem(new CMSF_Profile_ItemInfo(type));
                pElem->m_arrItems.back()->AddData(5, "v");
                *pWhat << QStringLiteral("item %1 added to %2").arg(GetItemTypeName(type), pElem->m_strLabel);
                return;
            }
            CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems[pick.Pick(int(pElem->m_arrItems.size()))];
            const QString text = pItem->GetDataCount() ? pItem->GetDataAt(0).strText : QString();
            const quint32 kind = pItem->GetDataCount() ? pItem->GetDataAt(0).dwDataKind : 0;
            QString edit;
            switch (pick.Pick(5)) {
            case 0: pItem->SetValues({{kind, text + u'x'}}), edit = "text extended"; break;
            case 1: pItem->SetValues({{kind, otherCase(text)}}), edit = "text in other case"; break;
            case 2: pItem->SetValues({{kind, QString()}}), edit = "text emptied"; break;
            case 3: {
                static const quint32 KINDS[] = {1, 2, 3, 5};
                const quint32 other = pick.Pick(KINDS);
                pItem->SetValues({{other, text}});
                edit = QStringLiteral("value kind %1").arg(other);
                break;
            }
            default:
                pElem->m_arrItems.removeOne(pItem);
                delete pItem;
                edit = "taken out";
            }
            *pWhat << QStringLiteral("item of %1 %2").arg(pElem->m_strLabel, edit);
            return;
        }
        }
    }

    CMessageRecorder m_messages;
};

}  // namespace

TEST_F(CmdInfoProperty, WhenTheEditorOpensOkGivesBackEveryMemberAndOpensWhatItWrote)
{
    std::mt19937 rng(PROPERTY_SEED);
    CRowMaker pick(rng);
    int opened = 0;
    for (int n = 0; n < PROPERTY_CASES; ++n) {
        ClearParts();
        CommandManager::GetInstance()->Clear();
        CDataCmdOperator saved;
        saved.GetRows().SetKind(CMDROW_INFO);
        const int nCommands = 1 + pick.Pick(3);
        for (int i = 0; i < nCommands; ++i)
            saved.GetRows().Add(pick.Command());
        {
            CCmdInfoController controller(&m_utility, &m_frame);
            ASSERT_EQ(controller.Save(saved), CNVSTATUS_OK) << "seed " << PROPERTY_SEED << " case " << n;
        }
        QStringList what;
        const int nEdits = pick.Pick(5) == 0 ? 0 : 1 + pick.Pick(3);
        for (int i = 0; i < nEdits; ++i)
            Mutate(pick, &what);
        const QStringList before = Members();
        const std::string repeat = QStringLiteral("seed %1 case %2, edits:\n  %3\nprofile:\n  %4")
                                       .arg(PROPERTY_SEED)
                                       .arg(n)
                                       .arg(what.join(QStringLiteral("\n  ")), before.join(QStringLiteral("\n  ")))
                                       .toStdString();

        m_messages.m_arrMessages.clear();
        CCmdInfoController controller(&m_utility, &m_frame);
        CDataCmdOperator rows;
        const int status = controller.Load(rows);
        if (nEdits == 0) {
            EXPECT_EQ(status, CNVSTATUS_OK) << repeat;
        }
        if (status != CNVSTATUS_OK) {
            // A refusal says where, below the general words.
            ASSERT_EQ(m_messages.m_arrMessages.size(), 1) << repeat;
            EXPECT_TRUE(m_messages.m_arrMessages[0].text.contains(QStringLiteral(".\n\n")))
                << "status " << status << "\n" << repeat;
            EXPECT_EQ(Members(), before) << repeat;
            continue;
        }
        ++opened;
        const QStringList shown = RowFieldLines(rows);

        // The members the editor read, which OK writes anew.
        QSet<QString> read;
        std::function<void(const CCnvBaseCmd*)> collect = [&](const CCnvBaseCmd* pNode) {
            if (const CMSF_Profile_ElemInfo* pElem = pNode->GetElement())
                read.insert(MemberKey(pElem));
            std::vector<const CCnvBaseCmd*> children;
            pNode->GetChildren(&children);
            for (const CCnvBaseCmd* pChild : children)
                collect(pChild);
        };
        for (const auto& pCommand : controller.GetCommands())
            collect(pCommand.get());

        // OK with the rows as they are loses nothing.
        ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK) << repeat;
        EXPECT_EQ(Lost(before, Members(), read).join(u'\n').toStdString(), "") << repeat;

        // The editor opens what OK wrote, into the same rows.
        CCmdInfoController again(&m_utility, &m_frame);
        CDataCmdOperator rowsAgain;
        ASSERT_EQ(again.Load(rowsAgain), CNVSTATUS_OK)
            << m_messages.m_arrMessages.value(0).text.toStdString() << "\n" << repeat;
        EXPECT_EQ(RowFieldLines(rowsAgain).join(u'\n').toStdString(), shown.join(u'\n').toStdString()) << repeat;
    }
    // The edits leave enough profiles that open for the property to say something.
    EXPECT_GT(opened, PROPERTY_CASES / 4);
}
