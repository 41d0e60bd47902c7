// The command-information editor over generated profiles: commands the
// editor saved, then edited by hand in two kinds of ways. What the editor
// leaves to the user (parts of the user's beside the editor's, of every
// part type; members of the user's in the parts it writes into, with
// numbered comments; a part's comment and second label; an entry's comment
// in the form a file may give it) must open, and OK with the rows as they
// are must give back every part where it stood with its comment and second
// label and every member in its place with every item it held, number and
// read form included, case by case. Edits of what the editor writes (parts
// and members under and beside the generated labels, in other letter case
// and of every part type, members moved within and between parts, items of
// the parts' columns added, emptied, blanked and taken out, changed in text
// and value kind, labels renumbered) may be refused: the refusal names a
// part or member the edits touched and changes nothing; when they open, OK
// keeps what stood as above. Whatever opens, the editor opens what OK wrote
// into the same rows.

#include "CnvTestSupport.h"
#include "model/MemberColumns.h"
#include "model/ProfileXmlWriter.h"
#include "platform/Message.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <random>
#include <span>

using namespace cnv_test;

namespace {

constexpr unsigned PROPERTY_DEFAULT_SEED = 0x0c3d1f07u;
// CMDINFO_PROPERTY_SEED=n runs the cases of another seed.
const unsigned PROPERTY_SEED = [] {
    bool bNumber = false;
    const unsigned seed = qEnvironmentVariable("CMDINFO_PROPERTY_SEED").toUInt(&bNumber, 0);
    return bNumber ? seed : PROPERTY_DEFAULT_SEED;
}();
constexpr int PROPERTY_CASES = 1200;

constexpr ST_STRING_ROW PROPERTY_MESSAGE_ROWS[] = {
    {IDS_CMDINFO_LOAD_FAILED, "cannot read."},
    {IDS_CMDINFO_GENERATED_PARTS, ""},
    {IDS_CMDINFO_DO_NOT_EDIT, ""},
    {IDS_CMDINFO_UNKEPT_ITEM, "not held %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_UNKEPT_ITEM_TEXT, "not held %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_SECOND_MEMBER, "second member %1!s! %2!s!"},
    {IDS_CMDINFO_SECOND_PART, "second part %1!s!"},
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
    {IDS_CMDINFO_MEMBER_PLACE, "place %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_NO_MEMBER, "none"},
    {IDS_CMDINFO_PART_DELETED_BY_OK, "would delete %1!s! %2!s!"},
    {IDS_CMDINFO_PART_MADE_BY_OK, "would add %1!s!"},
    {IDS_CMDINFO_PART_TEXT_DIFFERS, "part text %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_MEMBER_MOVED, "moved %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_SECOND_VALUE, "second value %1!s! %2!s! %3!s! %4!s! %5!s!"},
    {IDS_CMDINFO_EXPECT_OFFSET, "an offset"},
    {IDS_CMDINFO_EXPECT_OR_DATATYPE, "%1!s! or DATATYPE %2!s! for %3!s!"},
    {IDS_CMDINFO_EXPECT_OWN_CODE, "a code of its own"},
    {IDS_CMDINFO_OR_OFFSET_EDIT, "%1!s! or %2!s!"},
    {IDS_CMDINFO_EXPECT_TYPE_OF_VALUES, "a type of %1!s! %2!s! of %3!s!: %4!s!"},
    {IDS_CMDINFO_EXPECT_COUNTED_TYPE, "a type counting %1!s! of %2!s!, not %3!s!"},
    {IDS_CMDINFO_EXPECT_OFFSET_IN_WORDS, "an offset ending %1!s! bits in %2!s! words of %3!s!"},
    {IDS_CMDINFO_EXPECT_WITHOUT_BLANK, "%1!s! without the blank at %2!s!"},
    {IDS_CMDINFO_EXPECT_VALUE_OF_TYPE, "a value of %1!s!"},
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
        for (CMSF_Profile_ItemInfo* pItem : ChangeableNodesOf(pElem->m_arrItems)) {
            QString item = GetItemTypeName(pItem->m_dwItemType);
            if (pItem->m_bIndexed)
                item += QStringLiteral("#%1").arg(pItem->m_dwIndex);
            if (pItem->m_bReadAsComment1)
                item += QStringLiteral("(read as COMMENT1 #%1)").arg(pItem->m_dwReadIndex);
            item += u'=';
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

    // The two sections as they stand: each part with its type, comment and
    // second label, then its members in order, each with its items.
    struct ST_PART_SHOT {
        QString strHead;
        QStringList members;
        QList<QStringList> items;
    };
    std::vector<ST_PART_SHOT> Shot() const
    {
        std::vector<ST_PART_SHOT> shot;
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                ST_PART_SHOT part;
                part.strHead = QStringLiteral("%1/%2(%3) comment \"%4\" label2 \"%5\"")
                                   .arg(pSection->m_strLabel, pPart->m_strLabel)
                                   .arg(pPart->m_dwPartType)
                                   .arg(pPart->m_strComment, pPart->m_strLabel2);
                for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                    part.members << pElem->m_strLabel;
                    part.items << MemberItems(pElem);
                }
                shot.push_back(part);
            }
        }
        return shot;
    }
    static QString ShotText(const std::vector<ST_PART_SHOT>& shot)
    {
        QStringList lines;
        for (const ST_PART_SHOT& part : shot) {
            lines << part.strHead;
            for (qsizetype i = 0; i < part.members.size(); ++i)
                lines << QStringLiteral("  %1: %2").arg(part.members[i], part.items[i].join(u' '));
        }
        return lines.join(u'\n');
    }
    // Where OK did not give back what stood: a part not where it stood or
    // without its comment or second label, a member not in its place, an
    // item a member held that it no longer holds (OK may add what the rows
    // give it, such as a command's comment copied into its messages).
    static QStringList NotKept(const std::vector<ST_PART_SHOT>& before, const std::vector<ST_PART_SHOT>& after)
    {
        QStringList faults;
        if (before.size() != after.size())
            faults << QStringLiteral("%1 parts became %2").arg(before.size()).arg(after.size());
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            const ST_PART_SHOT& was = before[i];
            const ST_PART_SHOT& is = after[i];
            if (was.strHead != is.strHead) {
                faults << QStringLiteral("part %1: %2 became %3").arg(i).arg(was.strHead, is.strHead);
                continue;
            }
            if (was.members != is.members) {
                faults << was.strHead + QStringLiteral(": members ") + was.members.join(u',')
                              + QStringLiteral(" became ") + is.members.join(u',');
                continue;
            }
            for (qsizetype m = 0; m < was.members.size(); ++m) {
                QStringList rest = is.items[m];
                for (const QString& item : was.items[m]) {
                    if (!rest.removeOne(item))
                        faults << was.strHead + u' ' + was.members[m] + QStringLiteral(" lost ") + item;
                }
            }
        }
        return faults;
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

    // One edit of what the editor leaves to the user, described in *pWhat:
    // the opening must open and OK keep it. A part of the user's beside the
    // editor's (of any type of the program's table), a member of the user's
    // in a part the editor writes into, the comment or second label of any
    // part, the form an entry's comment was read in.
    void UserEdit(CRowMaker& pick, int n, QStringList* pWhat)
    {
        static const char* const TEXTS[] = {"hand note", " ", "", "Zweite \xC3\xA4"};
        // A member of the user's, with a numbered comment now and then.
        const auto usersMember = [&](CMSF_Profile_PartInfo* pPart, const QString& label) {
            CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label, {{ITEMTYPE_NAME, "u"}});
            if (pPart->m_dwPartType == PARTTYPE_MESSAGE) {
                pElem->AddItem(new CMSF_Profile_ItemInfo(ITEMTYPE_MESSAGE_TYPE));
                pElem->m_arrItems.back()->AddData(0, "OTHER");
            }
            if (pick.Pick(2)) {
                auto* pComment = new CMSF_Profile_ItemInfo(ITEMTYPE_COMMENT);
                pComment->AddData(5, QStringLiteral("numbered"));
                pComment->m_bIndexed = true;
                pComment->m_dwIndex = quint32(1 + pick.Pick(32));
                pElem->AddItem(pComment);
            }
            pPart->m_arrElems.move(pPart->m_arrElems.size() - 1, pick.Pick(int(pPart->m_arrElems.size())));
            return pElem;
        };
        const std::vector<CMSF_Profile_PartInfo*> parts = AllParts();
        switch (pick.Pick(4)) {
        case 0: {
            CMSF_Profile_SectionInfo* pSection = pick.Pick(2) ? m_pCommIf : m_pBlock;
            const QString label = QStringLiteral("UserPart%1").arg(n);
            const quint32 type = quint32(pick.Pick(PARTTYPE_COUNT));
            CMSF_Profile_PartInfo* pPart = AddPart(pSection, label, type);
            pSection->m_arrParts.move(pSection->m_arrParts.size() - 1, pick.Pick(int(pSection->m_arrParts.size())));
            usersMember(pPart, QStringLiteral("Mine"));
            *pWhat << QStringLiteral("part %1 of the user's of type %2 in %3 at %4")
                          .arg(label)
                          .arg(type)
                          .arg(pSection->m_strLabel)
                          .arg(pSection->m_arrParts.indexOf(pPart));
            return;
        }
        case 1: {
            CMSF_Profile_PartInfo* const fixed[] = {Part(m_pCommIf, "CInfo_Message_Data"),
                                                    Part(m_pCommIf, "CInfo_CommIf_Data"),
                                                    Part(m_pBlock, "CInfo_Block_Data")};
            CMSF_Profile_PartInfo* pPart = fixed[pick.Pick(3)];
            const QString label = QStringLiteral("Mine%1").arg(n);
            CMSF_Profile_ElemInfo* pElem = usersMember(pPart, label);
            *pWhat << QStringLiteral("member %1 of the user's in %2 at %3")
                          .arg(label, pPart->m_strLabel)
                          .arg(pPart->m_arrElems.indexOf(pElem));
            return;
        }
        case 2: {
            CMSF_Profile_PartInfo* pPart = parts[pick.Pick(int(parts.size()))];
            const QString text = QString::fromUtf8(pick.Pick(TEXTS));
            const bool bComment = pick.Pick(2) == 0;
            (bComment ? pPart->m_strComment : pPart->m_strLabel2) = text;
            *pWhat << QStringLiteral("part %1 given %2 \"%3\"").arg(pPart->m_strLabel, bComment ? "comment" : "label2",
                                                                     text);
            return;
        }
        default: {
            // An entry's comment as a file may give it: read as COMMENT1,
            // with or without a number.
            std::vector<std::pair<CMSF_Profile_ElemInfo*, CMSF_Profile_ItemInfo*>> comments;
            for (CMSF_Profile_ElemInfo* pElem : AllMembers()) {
                if (pElem->m_pParentPart->m_dwPartType != PARTTYPE_ENUM)
                    continue;
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    if (pItem->m_dwItemType == ITEMTYPE_COMMENT1 && pItem->GetDataCount() == 1)
                        comments.emplace_back(pElem, pItem);
                }
            }
            if (comments.empty())
                return;
            const auto [pElem, pItem] = comments[pick.Pick(int(comments.size()))];
            pItem->m_bReadAsComment1 = true;
            pItem->m_dwReadIndex = quint32(pick.Pick(4));
            *pWhat << QStringLiteral("comment of %1 read as COMMENT1 #%2").arg(pElem->m_strLabel).arg(pItem->m_dwReadIndex);
            return;
        }
        }
    }

    // One hand edit of what the editor writes, described in *pWhat, the
    // labels of the parts and members it touched in *pPlaces, and in
    // *pNamed what a refusal of this edit alone names: the part, the member
    // and the item edited, as the refusals quote them.
    void Mutate(CRowMaker& pick, QStringList* pWhat, QStringList* pPlaces, QString* pNamed)
    {
        const auto itemPlace = [](const CMSF_Profile_ElemInfo* pElem, quint32 type) {
            return QStringLiteral("\"%1\" \"%2\" %3")
                .arg(pElem->m_pParentPart->m_strLabel, pElem->m_strLabel, GetItemTypeName(type));
        };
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
        // Every part type of the program's table, an unknown one included.
        const auto anyPartType = [&pick] { return quint32(pick.Pick(PARTTYPE_COUNT)); };
        // The user's own members, told by the name the edits give them.
        std::vector<CMSF_Profile_ElemInfo*> usersMembers;
        for (CMSF_Profile_ElemInfo* pElem : members) {
            if (CMSF_Profile_ItemInfo* pName = pElem->FindItem(ITEMTYPE_NAME, 0);
                pName && pName->GetDataCount() == 1 && pName->GetValueText() == QLatin1String("u"))
                usersMembers.push_back(pElem);
        }
        // A member to move: mostly one of the user's, which OK must keep in
        // its place, else any, whose move the opening must name.
        const auto memberToMove = [&]() {
            return !usersMembers.empty() && pick.Pick(3) != 0 ? usersMembers[pick.Pick(int(usersMembers.size()))]
                                                              : members[pick.Pick(int(members.size()))];
        };
        // Edits of what the editor does not make come up more often than the
        // others: most profiles then open, and OK must keep what they hold.
        int kind = pick.Pick(parts.empty() ? 1 : members.empty() ? 2 : 13);
        if (kind >= 9)
            kind = kind == 9 ? 0 : kind == 10 ? 2 : kind == 11 ? 4 : 6;
        switch (kind) {
        case 0: {  // a part of the user's
            CMSF_Profile_SectionInfo* pSection = pick.Pick(2) ? m_pCommIf : m_pBlock;
            const QString label = anyLabel(parts.empty() ? QStringLiteral("CInfo_Block_Data")
                                                         : parts[pick.Pick(int(parts.size()))]->m_strLabel);
            const quint32 type = anyPartType();
            CMSF_Profile_PartInfo* pPart = AddPart(pSection, label, type);
            const bool bFirst = pick.Pick(2) == 0;
            if (bFirst)
                pSection->m_arrParts.move(pSection->m_arrParts.indexOf(pPart), 0);
            const QString member = anyLabel(members.empty() ? QStringLiteral("CInfo_C_Gr001")
                                                            : members[pick.Pick(int(members.size()))]->m_strLabel);
            AddElem(pPart, member, {{ITEMTYPE_NAME, "u"}});
            *pPlaces << label << member;
            *pWhat << QStringLiteral("part %1 of type %2 %3 in %4 with member %5")
                          .arg(label)
                          .arg(type)
                          .arg(bFirst ? "first" : "last", pSection->m_strLabel, member);
            return;
        }
        case 1: {  // a part edited
            CMSF_Profile_PartInfo* pPart = parts[pick.Pick(int(parts.size()))];
            *pPlaces << pPart->m_strLabel;
            if (pick.Pick(2)) {
                const quint32 type = anyPartType();
                *pWhat << QStringLiteral("part %1 made type %2").arg(pPart->m_strLabel).arg(type);
                pPart->m_dwPartType = type;
            } else {
                const QString label = otherCase(pPart->m_strLabel);
                *pPlaces << label;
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
            *pPlaces << label << pPart->m_strLabel;
            *pWhat << QStringLiteral("member %1 added to %2").arg(label, pPart->m_strLabel);
            return;
        }
        case 3: {  // a member relabelled
            CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
            const QString label = pick.Pick(2) ? otherCase(pElem->m_strLabel) : renumbered(pElem->m_strLabel);
            *pPlaces << pElem->m_strLabel << label << pElem->m_pParentPart->m_strLabel;
            *pWhat << QStringLiteral("member %1 relabelled %2").arg(pElem->m_strLabel, label);
            pElem->m_strLabel = label;
            return;
        }
        case 4: {  // a part's comment or second label
            CMSF_Profile_PartInfo* pPart = parts[pick.Pick(int(parts.size()))];
            static const char* const TEXTS[] = {"hand note", " ", "", "Zweite \xC3\xA4"};
            const QString text = QString::fromUtf8(pick.Pick(TEXTS));
            const bool bComment = pick.Pick(2) == 0;
            (bComment ? pPart->m_strComment : pPart->m_strLabel2) = text;
            *pPlaces << pPart->m_strLabel;
            *pWhat << QStringLiteral("part %1 given %2 \"%3\"").arg(pPart->m_strLabel, bComment ? "comment" : "label2",
                                                                     text);
            return;
        }
        case 5: {  // a member moved within its part
            CMSF_Profile_ElemInfo* pElem = memberToMove();
            CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
            if (pPart->m_arrElems.size() < 2)
                return;
            const int from = int(pPart->m_arrElems.indexOf(pElem));
            const int to = pick.Pick(int(pPart->m_arrElems.size()));
            *pPlaces << pPart->m_strLabel << pElem->m_strLabel;
            *pWhat << QStringLiteral("member %1 of %2 moved from %3 to %4")
                          .arg(pPart->m_arrElems[from]->m_strLabel, pPart->m_strLabel)
                          .arg(from)
                          .arg(to);
            pPart->m_arrElems.move(from, to);
            return;
        }
        case 6: {  // a member moved into another part
            CMSF_Profile_ElemInfo* pElem = memberToMove();
            CMSF_Profile_PartInfo* pTo = parts[pick.Pick(int(parts.size()))];
            CMSF_Profile_PartInfo* pFrom = pElem->m_pParentPart;
            // A numbered member of the editor's moved into another part of
            // its kind is named where it stands now.
            if (pTo != pFrom && pTo->m_dwPartType == pFrom->m_dwPartType
                && pFrom->m_strLabel.startsWith(QLatin1String("CInfo_Arg_Gr"))
                && pTo->m_strLabel.startsWith(QLatin1String("CInfo_Arg_Gr"))
                && pElem->m_strLabel.startsWith(pFrom->m_strLabel))
                *pNamed = QStringLiteral("\"%1\" \"%2\" LABEL").arg(pTo->m_strLabel, pElem->m_strLabel);
            pFrom->m_arrElems.removeOne(pElem);
            pTo->m_arrElems.insert(pick.Pick(int(pTo->m_arrElems.size()) + 1), pElem);
            pElem->m_pParentPart = pTo;
            *pPlaces << pElem->m_strLabel << pFrom->m_strLabel << pTo->m_strLabel;
            *pWhat << QStringLiteral("member %1 moved from %2 to %3")
                          .arg(pElem->m_strLabel, pFrom->m_strLabel, pTo->m_strLabel);
            return;
        }
        case 7: {  // a copy of a member, its label in other letter case or as it is, beside it
            CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
            auto* pCopy = new CMSF_Profile_ElemInfo(*pElem);
            switch (pick.Pick(3)) {
            case 0: pCopy->m_strLabel = otherCase(pElem->m_strLabel); break;
            case 1: break;
            default: pCopy->m_strLabel = QStringLiteral("CopyOf") + pElem->m_strLabel;
            }
            CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
            pPart->m_arrElems.insert(pick.Pick(int(pPart->m_arrElems.size()) + 1), pCopy);
            *pPlaces << pCopy->m_strLabel << pElem->m_strLabel << pPart->m_strLabel;
            *pWhat << QStringLiteral("copy %1 of member %2 in %3")
                          .arg(pCopy->m_strLabel, pElem->m_strLabel, pPart->m_strLabel);
            return;
        }
        default: {  // an item edited
            CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
            *pPlaces << pElem->m_strLabel << pElem->m_pParentPart->m_strLabel;
            if (pElem->m_arrItems.isEmpty() || pick.Pick(3) == 0) {
                // An item of a column of the member's part, else of a column
                // of any part type: present, empty, blank or taken out.
                std::span<const quint32> columns = GetMemberColumns(pElem->m_pParentPart->m_dwPartType);
                if (columns.empty() || pick.Pick(4) == 0)
                    columns = GetMemberColumns(quint32(pick.Pick(PARTTYPE_COUNT)));
                if (columns.empty())
                    return;
                const quint32 type = columns[pick.Pick(int(columns.size()))];
                static const char* const FORMS[] = {"present", "empty", "blank", "absent"};
                const char* form = pick.Pick(FORMS);
                *pNamed = itemPlace(pElem, type);
                if (form == FORMS[3]) {
                    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(type, 0);
                    if (!pItem)
                        return;
                    pElem->m_arrItems.removeOne(pItem);
                    delete pItem;
                } else {
                    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(type, 0);
                    if (!pItem || pick.Pick(4) == 0) {
                        pItem = new CMSF_Profile_ItemInfo(type);
                        pElem->m_arrItems.insert(pick.Pick(int(pElem->m_arrItems.size()) + 1), pItem);
                    }
                    if (form == FORMS[0])
                        pItem->SetValues({{5, QStringLiteral("v")}});
                    else if (form == FORMS[1])
                        pItem->SetValues({});
                    else
                        pItem->SetValues({{5, QStringLiteral(" ")}});
                }
                *pWhat << QStringLiteral("item %1 of %2 %3").arg(GetItemTypeName(type), pElem->m_strLabel,
                                                                QLatin1String(form));
                return;
            }
            CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems[pick.Pick(int(pElem->m_arrItems.size()))];
            *pNamed = itemPlace(pElem, pItem->m_dwItemType);
            const QString text = pItem->GetDataCount() ? pItem->GetDataAt(0).strText : QString();
            const quint32 kind = pItem->GetDataCount() ? pItem->GetDataAt(0).dwDataKind : 0;
            QString edit;
            switch (pick.Pick(6)) {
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
            case 4:
                pElem->m_arrItems.removeOne(pItem);
                delete pItem;
                edit = "taken out";
                break;
            default: edit = OtherForm(pick, pElem, pItem); break;
            }
            *pWhat << QStringLiteral("item of %1 %2").arg(pElem->m_strLabel, edit);
            return;
        }
        }
    }

    // One hand edit of what the editor wrote, of the kinds a user makes by
    // hand: an item of a generated member changed (its text extended, in
    // other letter case, emptied, of another value kind, taken out, or in
    // another form) or a numbered member moved into another part of its
    // kind. Described in *pWhat; *pNamed is what a refusal must name: the
    // part, the member and the item, and the text the item holds.
    void NamedEdit(CRowMaker& pick, QStringList* pWhat, QString* pNamed)
    {
        const std::vector<CMSF_Profile_ElemInfo*> members = AllMembers();
        if (pick.Pick(3) == 0) {
            std::vector<std::pair<CMSF_Profile_ElemInfo*, CMSF_Profile_PartInfo*>> moves;
            for (CMSF_Profile_ElemInfo* pElem : members) {
                const CMSF_Profile_PartInfo* pFrom = pElem->m_pParentPart;
                if (!pFrom->m_strLabel.startsWith(QLatin1String("CInfo_Arg_Gr")))
                    continue;
                for (CMSF_Profile_PartInfo* pTo : AllParts()) {
                    if (pTo != pFrom && pTo->m_dwPartType == pFrom->m_dwPartType)
                        moves.emplace_back(pElem, pTo);
                }
            }
            if (!moves.empty()) {
                const auto [pElem, pTo] = moves[pick.Pick(int(moves.size()))];
                CMSF_Profile_PartInfo* pFrom = pElem->m_pParentPart;
                pFrom->m_arrElems.removeOne(pElem);
                pTo->m_arrElems.insert(pick.Pick(int(pTo->m_arrElems.size()) + 1), pElem);
                pElem->m_pParentPart = pTo;
                *pNamed = QStringLiteral("\"%1\" \"%2\" LABEL \"%2\"").arg(pTo->m_strLabel, pElem->m_strLabel);
                *pWhat << QStringLiteral("member %1 moved from %2 to %3")
                              .arg(pElem->m_strLabel, pFrom->m_strLabel, pTo->m_strLabel);
                return;
            }
        }
        CMSF_Profile_ElemInfo* pElem = members[pick.Pick(int(members.size()))];
        if (pElem->m_arrItems.isEmpty())
            return;
        CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems[pick.Pick(int(pElem->m_arrItems.size()))];
        // A range, half the time where there is one.
        std::vector<std::pair<CMSF_Profile_ElemInfo*, CMSF_Profile_ItemInfo*>> typed;
        for (CMSF_Profile_ElemInfo* pAt : members) {
            for (CMSF_Profile_ItemInfo* pAtItem : pAt->m_arrItems) {
                const QString held = pAtItem->GetDataCount() == 1 ? pAtItem->GetValueText() : QString();
                if (pAtItem->m_dwItemType == ITEMTYPE_RANGE && held.startsWith(u'['))
                    typed.emplace_back(pAt, pAtItem);
            }
        }
        const bool bTyped = !typed.empty() && pick.Pick(2) == 0;
        if (bTyped)
            std::tie(pElem, pItem) = typed[pick.Pick(int(typed.size()))];
        const quint32 type = pItem->m_dwItemType;
        const QString text = pItem->GetDataCount() ? pItem->GetDataAt(0).strText : QString();
        const quint32 kind = pItem->GetDataCount() ? pItem->GetDataAt(0).dwDataKind : 0;
        QString edit;
        switch (bTyped ? 5 : pick.Pick(6)) {
        case 0: pItem->SetValues({{kind, text + u'x'}}), edit = "text extended"; break;
        case 1: pItem->SetValues({{kind, pick.Pick(2) ? text.toLower() : text.toUpper()}}), edit = "text in other case"; break;
        case 2: pItem->SetValues({{kind, QString()}}), edit = "text emptied"; break;
        case 3: {
            static const quint32 KINDS[] = {1, 2, 3, 5};
            const quint32 other = pick.Pick(KINDS);
            pItem->SetValues({{other, text}});
            edit = QStringLiteral("value kind %1").arg(other);
            break;
        }
        case 4:
            pElem->m_arrItems.removeOne(pItem);
            delete pItem;
            pItem = nullptr;
            edit = "taken out";
            break;
        default: edit = OtherForm(pick, pElem, pItem); break;
        }
        *pWhat << QStringLiteral("item %1 of %2 %3").arg(GetItemTypeName(type), pElem->m_strLabel, edit);
        // A member without an offset, which the editor writes too, stands
        // at bit 0: only the request's count tells, not which member moved.
        // (An OFFSET item left empty is named, as no row holds it.)
        if (type == ITEMTYPE_OFFSET && !pItem)
            return;
        *pNamed = QStringLiteral("\"%1\" \"%2\" %3 \"%4\"")
                      .arg(pElem->m_pParentPart->m_strLabel, pElem->m_strLabel, GetItemTypeName(type),
                           pItem ? pItem->GetDataAt(0).strText : QString());
    }

    // A value as a hand edit may give it in another form: a range's
    // bounds in the other radix or with a blank after them. (A data type
    // swapped for another of other bits can leave open which argument's
    // type the request's count lost, and one of the same bits whether the
    // type or the range was edited.) Any other item is extended.
    static QString OtherForm(CRowMaker& pick, CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem)
    {
        const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
        const QString text = pItem->GetDataCount() ? pItem->GetDataAt(0).strText : QString();
        const quint32 kind = pItem->GetDataCount() ? pItem->GetDataAt(0).dwDataKind : 0;
        const CMSF_Profile_ItemInfo* pType = pElem->FindItem(ITEMTYPE_DATATYPE, 0);
        const QString type = pType && pType->GetDataCount() == 1 ? pType->GetValueText() : QString();
        if (pItem->m_dwItemType == ITEMTYPE_RANGE && text.startsWith(u'[') && text.endsWith(u']')) {
            const QStringList bounds = text.mid(1, text.size() - 2).split(u',');
            qint64 lower = 0;
            qint64 upper = 0;
            if (pick.Pick(3) != 0 && bounds.size() == 2 && types.ParseValue64(type, bounds[0], &lower)
                && types.ParseValue64(type, bounds[1], &upper) && lower >= 0) {
                const QString other = types.IsHexType(type)
                                          ? QStringLiteral("[%1,%2]").arg(lower).arg(upper)
                                          : QStringLiteral("[0x%1,0x%2]")
                                                .arg(lower, 2, 16, QChar(u'0'))
                                                .arg(upper, 2, 16, QChar(u'0'))
                                                .toUpper()
                                                .replace(QStringLiteral("0X"), QStringLiteral("0x"));
                pItem->SetValues({{kind, other}});
                return QStringLiteral("range %1 written %2").arg(text, other);
            }
            pItem->SetValues({{kind, text + u' '}});
            return QStringLiteral("range %1 with a blank after it").arg(text);
        }
        pItem->SetValues({{kind, text + u'x'}});
        return QStringLiteral("text extended");
    }

    // Puts the value a refusal names for the item it names in its place:
    // "differs "part" "member" ITEM "found" "value"...". False where the
    // refusal names no value (words only) or no such member stands.
    bool ApplyExpected(const QString& fault)
    {
        static const QRegularExpression differs(
            QStringLiteral("^differs \"([^\"]*)\" \"([^\"]*)\" (\\w+) \"(?:[^\"]*)\" \"([^\"]*)\""));
        const QRegularExpressionMatch match = differs.match(fault);
        if (!match.hasMatch())
            return false;
        for (CMSF_Profile_PartInfo* pPart : AllParts()) {
            if (pPart->m_strLabel != match.captured(1))
                continue;
            for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                if (pElem->m_strLabel != match.captured(2))
                    continue;
                if (match.captured(3) == QLatin1String("LABEL")) {
                    pElem->m_strLabel = match.captured(4);
                    return true;
                }
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    if (GetItemTypeName(pItem->m_dwItemType) == match.captured(3) && pItem->GetDataCount() == 1) {
                        pItem->SetValues({{pItem->GetDataAt(0).dwDataKind, match.captured(4)}});
                        return true;
                    }
                }
                return false;
            }
        }
        return false;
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
        for (int i = pick.Pick(4); i > 0; --i)
            UserEdit(pick, i, &what);
        // Half the cases hold only what the user may add.
        const int nEdits = pick.Pick(2) == 0 ? 0 : pick.Pick(4) == 0 ? 2 : 1;
        QStringList places;
        QString named;
        for (int i = 0; i < nEdits; ++i)
            Mutate(pick, &what, &places, &named);
        const QStringList before = Members();
        const std::vector<ST_PART_SHOT> shotBefore = Shot();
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
            // What the user may add opens, whatever it is.
            ASSERT_EQ(status, CNVSTATUS_OK) << m_messages.m_arrMessages.value(0).text.toStdString() << "\n" << repeat;
        }
        if (status != CNVSTATUS_OK) {
            // A refusal says where, below the general words, naming a part or
            // member the edits touched, and changes nothing.
            ASSERT_EQ(m_messages.m_arrMessages.size(), 1) << repeat;
            const QString fault = m_messages.m_arrMessages[0].text.section(QStringLiteral(".\n\n"), 1);
            EXPECT_FALSE(fault.isEmpty()) << "status " << status << "\n" << repeat;
            EXPECT_TRUE(std::any_of(places.cbegin(), places.cend(),
                                    [&fault](const QString& place) { return fault.contains(place); }))
                << fault.toStdString() << "\nnames none of " << places.join(u' ').toStdString() << "\n" << repeat;
            // A single edit is named at the member and item edited.
            if (nEdits == 1 && !named.isEmpty()) {
                EXPECT_TRUE(fault.contains(named)) << fault.toStdString() << "\ndoes not name " << named.toStdString()
                                                   << "\n" << repeat;
            }
            EXPECT_EQ(ShotText(Shot()).toStdString(), ShotText(shotBefore).toStdString()) << repeat;
            EXPECT_FALSE(CommandManager::GetInstance()->CanUndo()) << repeat;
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

        // OK with the rows as they are loses nothing and moves nothing.
        ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK) << repeat;
        EXPECT_EQ(Lost(before, Members(), read).join(u'\n').toStdString(), "") << repeat;
        EXPECT_EQ(NotKept(shotBefore, Shot()).join(u'\n').toStdString(), "") << repeat;

        // The editor opens what OK wrote, into the same rows.
        CCmdInfoController again(&m_utility, &m_frame);
        CDataCmdOperator rowsAgain;
        ASSERT_EQ(again.Load(rowsAgain), CNVSTATUS_OK)
            << m_messages.m_arrMessages.value(0).text.toStdString() << "\n" << repeat;
        EXPECT_EQ(RowFieldLines(rowsAgain).join(u'\n').toStdString(), shown.join(u'\n').toStdString()) << repeat;
    }
    // Most generated profiles open, so that most cases reach OK.
    EXPECT_GT(opened, PROPERTY_CASES / 2);
    std::printf("%d of %d generated profiles opened\n", opened, PROPERTY_CASES);
}

// A single hand edit of what the editor wrote that the opening refuses is
// named at the member and item edited, with the text the item holds: not at
// a member that follows from it (a copy, the member after a moved one, the
// request a data type counts).
TEST_F(CmdInfoProperty, ARefusalOfOneHandEditNamesTheMemberAndItemEdited)
{
    std::mt19937 rng(PROPERTY_SEED + 1);
    CRowMaker pick(rng);
    int refused = 0;
    int applied = 0;
    for (int n = 0; n < PROPERTY_CASES; ++n) {
        ClearParts();
        CommandManager::GetInstance()->Clear();
        CDataCmdOperator saved;
        saved.GetRows().SetKind(CMDROW_INFO);
        const int nCommands = 1 + pick.Pick(3);
        for (int i = 0; i < nCommands; ++i)
            saved.GetRows().Add(pick.Command());
        ASSERT_EQ(CCmdInfoController(&m_utility, &m_frame).Save(saved), CNVSTATUS_OK);
        QStringList what;
        QString named;
        NamedEdit(pick, &what, &named);
        if (named.isEmpty())
            continue;
        m_messages.m_arrMessages.clear();
        CDataCmdOperator rows;
        if (CCmdInfoController(&m_utility, &m_frame).Load(rows) == CNVSTATUS_OK)
            continue;
        ++refused;
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
        const QString fault = m_messages.m_arrMessages[0].text.section(QStringLiteral(".\n\n"), 1);
        EXPECT_TRUE(fault.contains(named)) << fault.toStdString() << "\ndoes not name " << named.toStdString()
                                           << "\nseed " << PROPERTY_SEED + 1 << " case " << n << ": "
                                           << what.join(u' ').toStdString() << "\nprofile:\n  "
                                           << Members().join(QStringLiteral("\n  ")).toStdString();
        // The value the refusal names for the item edited, put in its place,
        // opens. (A member moved into another part is named at its label
        // there; it goes back by a move, not by a value.)
        const bool bMoved = what.join(u' ').contains(QStringLiteral(" moved from "));
        if (!bMoved && ApplyExpected(fault)) {
            ++applied;
            m_messages.m_arrMessages.clear();
            CDataCmdOperator again;
            EXPECT_EQ(CCmdInfoController(&m_utility, &m_frame).Load(again), CNVSTATUS_OK)
                << fault.toStdString() << "\napplied, is refused: "
                << m_messages.m_arrMessages.value(0).text.toStdString() << "\nseed " << PROPERTY_SEED + 1 << " case "
                << n << ": " << what.join(u' ').toStdString();
        }
    }
    EXPECT_GT(refused, PROPERTY_CASES / 4);
    EXPECT_GT(applied, refused / 4);
}
