/*
 * Builds random profile projects for tests as a tree of plain values and turns such a tree into
 * profile XML. FromProfile copies a loaded profile into the tree; Next copies that base, adds
 * parts, applies changes and plants oddities, and ToXml writes the result. The steps work in place
 * on one Project and put what they planted into CaseNotes. The generator keeps its label counter,
 * random engine and coverage set from case to case, while two flags carry choices from one column
 * to later columns of the same member. References between members are plain path text picked from
 * what the project holds at that moment, so a part has to be in the project before another can
 * refer to it.
 */
#include "tests/support/ProfileGenerator.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"

#include <algorithm>

using namespace ProfileInnerConst;

namespace ProfileGen {

namespace {

// Serves element text and attribute values alike: toHtmlEscaped covers the ampersand, both angle
// brackets and the double quote.
QString Escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // An XML reader turns a bare carriage return into a line feed, so it is written as a character
    // reference. This has to follow the escaping above, which would otherwise escape the ampersand
    // of the reference too.
    out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return out;
}

// Information members the program reads by label, in any letter case: the
// date stamps of the file information and the members the proposed file
// name is made of.
// The kinds of change Change draws from, one case each.
constexpr int kChangeKinds = 21;

// Looked for in FILE_INFO parts, by change 16.
const char* const kStampLabels[] = {"CreateDate", "CreateTime", "ModDate", "ModTime"};
// Looked for in information parts of every kind, by changes 16 and 17 and by SeveralValues.
const char* const kNamingLabels[] = {"VendorCode",          "VendorName", "DeviceModel", "DeviceConfigurationID",
                                     "DisplayVersionValue", "Version",    "Language"};

// The item holds one value even where the text is empty, which ToXml writes as an element around
// an empty value. That differs from a self-closed item, which has no value element at all.
Item TextItem(quint32 type, const QString& text, quint32 element = DATAKIND_ITEM)
{
    Item item;
    item.dwType = type;
    item.values.append({element, text});
    return item;
}

// Appends to one string and keeps no record of open elements, so the caller closes them in reverse
// order. Element names get the prefix here; attribute text is taken as it stands and must be
// escaped already, as Attribute does.
class CXmlText
{
public:
    // The colon is stored with the prefix, so "kv" becomes "kv:" and an empty prefix stays empty.
    // Names can then be joined to it without a test.
    explicit CXmlText(const QString& prefix) : m_prefix(prefix.isEmpty() ? QString() : prefix + u':') {}

    void Open(const QString& name, const QString& attributes = {})
    {
        m_text += u'<' + m_prefix + name + attributes + u'>';
    }
    void Close(const QString& name) { m_text += QStringLiteral("</") + m_prefix + name + u'>'; }
    void Empty(const QString& name, const QString& attributes = {})
    {
        m_text += u'<' + m_prefix + name + attributes + QStringLiteral("/>");
    }
    // Neither escapes nor adds a prefix: what is passed in must be XML already.
    void Raw(const QString& text) { m_text += text; }
    // xmlBefore: written as it stands inside the element, before its value.
    void TextElement(const QString& owner, const QString& text, const QString& xmlBefore = {})
    {
        Open(owner);
        Raw(xmlBefore);
        Value(DATAKIND_ITEM, text);
        Close(owner);
    }
    // The element number indexes the table of value names, so it has to be one of the DATAKIND
    // values that table covers. Empty text gives the self-closed form of the value element.
    void Value(quint32 element, const QString& text)
    {
        const QString name = QString::fromLatin1(MSF_PROFILE_VALUE_ELEM_NAMES[element]);
        if (text.isEmpty()) {
            Empty(name);
            return;
        }
        Open(name);
        m_text += Escaped(text);
        Close(name);
    }
    // Refers to the writer's own buffer. ToXml returns by value, which copies the text before the
    // writer goes out of scope.
    QString& Text() { return m_text; }

private:
    QString m_prefix;
    QString m_text;
};

// Starts with a space, so several results can be strung together behind an element name. The value
// is escaped, the name is not.
QString Attribute(const char* name, const QString& value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), Escaped(value));
}

// One letter's case turned, so the label differs from the other only so.
QString OtherCase(const QString& label)
{
    QString other = label;
    // Searched from the end: "ModDate" becomes "ModDatE", and "E12" becomes "e12" because the
    // digits are passed over. A label without letters comes back unchanged.
    for (qsizetype i = other.size() - 1; i >= 0; --i) {
        if (other[i].isLetter()) {
            other[i] = other[i].isUpper() ? other[i].toLower() : other[i].toUpper();
            break;
        }
    }
    return other;
}

}  // namespace

// Gives the first section of the type, or null. Sections with a tag of their own are passed over,
// since their dwType does not say what they are written as. The pointer holds until the section
// list changes.
Section* Project::FindSection(quint32 dwType)
{
    for (Section& section : sections) {
        if (section.dwType == dwType && section.strTag.isEmpty())
            return &section;
    }
    return nullptr;
}

// Looks in the first section of the type alone: a part that stands just in a further section of
// the same type, such as a second DEVICE section, is not found. The pointer holds until that
// section's part list changes.
Part* Project::FindPart(quint32 dwSectionType, quint32 dwPartType)
{
    Section* pSection = FindSection(dwSectionType);
    if (!pSection)
        return nullptr;
    for (Part& part : pSection->parts) {
        if (part.dwType == dwPartType && part.strTag.isEmpty())
            return &part;
    }
    return nullptr;
}

// Copies labels, comments, numbers and values, so the result keeps no pointer into the profile.
// The prefix, namespace and root attributes are not taken over; they keep the defaults of Project.
Project FromProfile(CMSF_Profile_ProfileData& profile)
{
    Project project;
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        // The tag stays empty, which makes ToXml look the element name up by type.
        Section section{pSection->m_dwSectionType, {}, pSection->m_strLabel, pSection->m_strComment, {}, {}, {}};
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            // The element list is walked below, so the part has to have its elements loaded first.
            // This may change the part, which is one reason the profile is not taken as const.
            pPart->EnsureElementsLoaded();
            Part part;
            part.dwType = pPart->m_dwPartType;
            part.strLabel = pPart->m_strLabel;
            part.strLabel2 = pPart->m_strLabel2;
            part.strComment = pPart->m_strComment;
            part.nConditionNumber = int(pPart->m_dwConditionNumber);
            part.nResultNumber = int(pPart->m_dwResultNumber);
            for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                Member member;
                member.strLabel = pElem->m_strLabel;
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    Item item;
                    item.dwType = pItem->m_dwItemType;
                    // -1 stands for an item without an index; ToXml writes the attribute from 0
                    // upwards.
                    item.nIndex = pItem->m_bIndexed ? int(pItem->m_dwIndex) : -1;
                    // One item with a type in this range marks the whole member as the variable
                    // row of a decision table, which ToXml writes under another element name.
                    if (pItem->m_dwItemType > ITEMTYPE_CONDITIONVAR_BASE
                        && pItem->m_dwItemType <= ITEMTYPE_CONDITION_BASE)
                        member.bConditionVariable = true;
                    for (const auto& value : pItem->m_arrData) {
                        // A kind outside the known range is taken as a plain item, because ToXml
                        // uses the kind as an index into the table of value names.
                        const quint32 element = value.dwDataKind >= DATAKIND_ITEM && value.dwDataKind <= DATAKIND_CONDITIONREF
                                                    ? value.dwDataKind
                                                    : DATAKIND_ITEM;
                        item.values.append({element, value.strText});
                    }
                    member.items.append(item);
                }
                part.members.append(member);
            }
            section.parts.append(part);
        }
        project.sections.append(section);
    }
    return project;
}

// Writes the tree as it stands, without checking it: doubled labels, references that lead nowhere
// and unknown tags are written like anything else. A type without a tag must lie within the name
// tables, as it is used to index them.
QString ToXml(const Project& project)
{
    CXmlText xml(project.strPrefix);
    xml.Raw(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"));
    xml.Raw(project.strXmlBeforeRoot);
    // With prefix "kv" the namespace is declared as xmlns:kv, with an empty prefix as the default
    // namespace, which fits the names CXmlText then writes.
    const QString declaration = project.strPrefix.isEmpty() ? QStringLiteral(" xmlns") : QStringLiteral(" xmlns:") + project.strPrefix;
    xml.Open(QStringLiteral("profile"), declaration + QStringLiteral("=\"") + project.strNamespace + u'"'
                                            + project.strRootAttributes);
    for (const Section& section : project.sections) {
        // A tag of its own wins over the type, which is how sections of no known type get written.
        const QString sectionTag =
            section.strTag.isEmpty() ? QString::fromLatin1(MSF_PROFILE_SECTION_ELEM_NAMES[section.dwType]) : section.strTag;
        xml.Raw(section.strXmlBefore);
        xml.Open(sectionTag, Attribute("label", section.strLabel));
        // Without comment text no comment element is written and strCommentXml is dropped with it,
        // so whoever sets that must see that the comment has text.
        if (!section.strComment.isEmpty())
            xml.TextElement(QStringLiteral("comment"), section.strComment, section.strCommentXml);
        for (const Part& part : section.parts) {
            const QString partTag =
                part.strTag.isEmpty() ? QString::fromLatin1(MSF_PROFILE_PART_ELEM_NAMES[part.dwType]) : part.strTag;
            QString attributes = Attribute("label", part.strLabel);
            // The two counts are written for decision tables alone, and they have to agree with
            // the rows the table holds.
            if (part.dwType == PARTTYPE_CONDITION) {
                attributes += Attribute("conditionNumber", QString::number(part.nConditionNumber))
                              + Attribute("resultNumber", QString::number(part.nResultNumber));
            }
            xml.Raw(part.strXmlBefore);
            xml.Open(partTag, attributes + part.strExtraAttributes);
            if (!part.strLabel2.isEmpty())
                xml.TextElement(QString::fromLatin1(MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_LABEL2]), part.strLabel2);
            if (!part.strComment.isEmpty())
                xml.TextElement(QStringLiteral("comment"), part.strComment, part.strCommentXml);
            for (const Member& member : part.members) {
                QString memberTag;
                QString memberAttributes;
                if (member.bConditionVariable) {
                    memberTag = QString::fromLatin1(MSF_PROFILE_CONDITION_VARIABLE_ELEM);
                } else {
                    // The name follows the tag really written, so a part tagged "futurePart" gets
                    // members named "futurePartMember".
                    memberTag = partTag + QStringLiteral("Member");
                    // Rows of a decision table carry no label in the file, so a label set on one
                    // is lost here.
                    if (part.dwType != PARTTYPE_CONDITION)
                        memberAttributes = Attribute("label", member.strLabel);
                }
                xml.Open(memberTag, memberAttributes);
                for (const Item& item : member.items) {
                    const QString itemTag = QString::fromLatin1(GetItemElemName(item.dwType));
                    const QString index = item.nIndex >= 0 ? Attribute("index", QString::number(item.nIndex)) : QString();
                    // The flag wins over the values: whatever the item still holds is left
                    // unwritten. Code that gives an item new values has to clear the flag for them
                    // to show.
                    if (item.bSelfClosed) {
                        xml.Empty(itemTag, index);
                        continue;
                    }
                    xml.Open(itemTag, index);
                    for (const Value& value : item.values)
                        xml.Value(value.dwElement, value.strText);
                    xml.Close(itemTag);
                }
                // Written with the program's prefix: under the project's.
                QString extra = member.strExtraXml;
                // Extra XML is kept with the fixed prefix "p:" and turned into the project's
                // prefix just here, so the prefix may still change after the extra XML was added.
                // With an empty prefix the names lose theirs altogether.
                const QString prefix = project.strPrefix.isEmpty() ? QString() : project.strPrefix + u':';
                extra.replace(QLatin1String("<p:"), u'<' + prefix).replace(QLatin1String("</p:"), QStringLiteral("</") + prefix);
                xml.Raw(extra);
                xml.Close(memberTag);
            }
            xml.Close(partTag);
        }
        xml.Close(sectionTag);
    }
    xml.Close(QStringLiteral("profile"));
    xml.Raw(project.strXmlAfterRoot);
    return xml.Text();
}

// Adds NAME, DATATYPE and, depending on the data, DATA, in this order; change 8 relies on NAME
// being the first.
Member InfoMember(const QString& label, const QString& dataType, const QString& data)
{
    Member member;
    member.strLabel = label;
    member.items.append(TextItem(ITEMTYPE_NAME, label));
    member.items.append(TextItem(ITEMTYPE_DATATYPE, dataType));
    // Null and empty differ: null data leaves the DATA item out, an empty string makes one that
    // holds an empty value.
    if (!data.isNull())
        member.items.append(TextItem(ITEMTYPE_DATA, data));
    return member;
}

// One counter serves every stem, so after "P5" the next member label is "E6". Generated labels
// therefore do not repeat, though one could still meet a label the base project brought along.
QString CProfileGenerator::NewLabel(const QString& stem)
{
    return stem + QString::number(++m_nLabel);
}

// Picks a random part of the given types and gives the path to it, or to one of its members, as
// seen from a section. Part P4 in section B gives "P4.E7" from within B and "B.P4.E7" from
// elsewhere. The result is empty where nothing fits, and may end in a wildcard unless the whole
// part was asked for, so callers that need a single member test for both.
QString CProfileGenerator::MemberPath(Project& project, const Section& from, std::initializer_list<quint32> partTypes,
                                      bool bWholePart)
{
    // Parts are collected first and drawn from afterwards, so a part with one member is as likely
    // as a part with ten. Those without members count just where the whole part is wanted, as
    // there would be no member to draw below.
    QList<std::pair<const Section*, const Part*>> found;
    for (const Section& section : std::as_const(project.sections)) {
        for (const Part& part : section.parts) {
            const bool bType = std::find(partTypes.begin(), partTypes.end(), part.dwType) != partTypes.end();
            if (bType && part.strTag.isEmpty() && (bWholePart || !part.members.isEmpty()))
                found.append({&section, &part});
        }
    }
    if (found.isEmpty())
        return {};
    // Whether the section name is needed is decided by label, not by identity: two sections with
    // the same label count as one.
    const auto [pSection, pPart] = found[Pick(0, int(found.size()) - 1)];
    // Qualified by its section where it stands in another.
    QString path = pSection->strLabel == from.strLabel ? pPart->strLabel : pSection->strLabel + u'.' + pPart->strLabel;
    if (bWholePart)
        return path;
    const Member& member = pPart->members[Pick(0, int(pPart->members.size()) - 1)];
    // A wildcard now and then: every member of the part.
    return path + u'.' + (Chance(8) ? QStringLiteral("*") : member.strLabel);
}

// Fills in the item for one column and tells whether the member should have it; on false the
// caller drops the item. It may also set m_bStructTyped and m_bMinInc, which later columns of the
// same member read, so it has to be called in column order, after MakeMember has reset both.
bool CProfileGenerator::ValueFor(Project& project, const Section& section, const Part& part, quint32 itemType,
                                 Item& item)
{
    item = Item();
    item.dwType = itemType;
    const quint32 type = part.dwType;
    // Returns true so that it can end a chain of conditions: where an earlier one fails, the text
    // is not even made and the label counter does not move.
    const auto text = [&](const QString& value) {
        item.values.append({DATAKIND_ITEM, value});
        return true;
    };
    const bool bCommIfData =
        type == PARTTYPE_COMM_IF_INPUT || type == PARTTYPE_COMM_IF_OUTPUT || type == PARTTYPE_COMM_IF_PARAMETER;
    switch (itemType) {
    case ITEMTYPE_LABEL2: return Chance(30) && text(QStringLiteral("Second_") + QString::number(++m_nLabel));
    case ITEMTYPE_CATEGORY:
        // Out of 100 members about 20 get the text; of the other 80, 6 percent, or about 5, get
        // one of the two empty forms.
        if (Chance(20))
            return text(QStringLiteral("COMMON"));
        // Now and then present but empty: `<p:category/>` or one empty value.
        if (!Chance(6))
            return false;
        if (Chance(50))
            item.bSelfClosed = true;
        else
            item.values.append({DATAKIND_ITEM, QString()});
        return true;
    case ITEMTYPE_NAME: return text(QStringLiteral("n"));
    case ITEMTYPE_DATATYPE:
        if (IsInfoPartType(type))
            return text(QStringLiteral("UINT16"));
        // A structure's own members are kept from naming a structure as their type, so structures
        // do not nest or contain themselves.
        if (type != PARTTYPE_STRUCT && Chance(12)) {
            const QString target = MemberPath(project, section, {PARTTYPE_STRUCT}, true);
            if (!target.isEmpty()) {
                item.values.append({DATAKIND_STRUCTREF, target});
                m_bStructTyped = true;
                return true;
            }
        }
        return text(QStringLiteral("UINT16"));
    case ITEMTYPE_DATA: return Chance(85) && text(QString::number(Pick(0, 1)));
    // A member typed by a structure gets neither a default nor a range. This works because
    // DATATYPE is asked for before both.
    case ITEMTYPE_DEFAULT: return !m_bStructTyped && Chance(35) && text(QStringLiteral("3"));
    case ITEMTYPE_RANGE:
        if (m_bStructTyped)
            return false;
        // Six outcomes, of which 4 and 5 give no range, as do 1 to 3 where the project holds
        // nothing fitting.
        switch (Pick(0, 5)) {
        case 0: return text(QStringLiteral("[0,9]"));
        case 1:
            if (type == PARTTYPE_BLOCK_PARAMETER) {
                // The upper bound is another parameter's value, for example "[0,$(P3.E4.VALUE)]".
                // A wildcard is turned down because a bound needs one value.
                const QString bound = MemberPath(project, section, {PARTTYPE_BLOCK_PARAMETER});
                if (!bound.isEmpty() && !bound.endsWith(u'*'))
                    return text(QStringLiteral("[0,$(") + bound + QStringLiteral(".VALUE)]"));
            }
            return false;
        case 2:
            if (type == PARTTYPE_BLOCK_PARAMETER) {
                // The range comes from the first result column of a decision table. Tables made
                // here have exactly one, so RESULT1 exists in them.
                const QString table = MemberPath(project, section, {PARTTYPE_CONDITION}, true);
                if (!table.isEmpty()) {
                    item.values.append({DATAKIND_CONDITIONREF, table + QStringLiteral(".RESULT1")});
                    return true;
                }
            }
            return false;
        case 3: {
            const QString enumeration = MemberPath(project, section, {PARTTYPE_ENUM}, true);
            if (enumeration.isEmpty())
                return false;
            item.values.append({DATAKIND_ENUMREF, enumeration});
            return true;
        }
        default: return false;
        }
    case ITEMTYPE_MIN_INC:
        // Only beside an ENG_UNIT, which follows it.
        m_bMinInc = Chance(8);
        return m_bMinInc && text(QStringLiteral("1"));
    // Certain where MIN_INC was just made, otherwise seldom, so a MIN_INC does not stand alone.
    // The flag has to come first in the test for that.
    case ITEMTYPE_ENG_UNIT: return (m_bMinInc || Chance(8)) && text(QStringLiteral("mm"));
    case ITEMTYPE_ACCESS:
        // Fixed by the kind of part and not drawn, so access does not vary at random between
        // members of one part.
        switch (type) {
        case PARTTYPE_BLOCK_INPUT:
        case PARTTYPE_BLOCK_OUTPUT: return text(QStringLiteral("NA"));
        case PARTTYPE_COMM_IF_INPUT:
        case PARTTYPE_COMM_IF_OUTPUT: return text(QStringLiteral("RF"));
        default: return text(QStringLiteral("RW"));
        }
    case ITEMTYPE_ASSIGN:
        if (!bCommIfData)
            return false;
        // The remainder keeps the number within 0 to 3: with the counter at 7 an input gets
        // "RWr3". Several members may share a register.
        return text(type == PARTTYPE_COMM_IF_INPUT    ? QStringLiteral("RWr%1").arg(m_nLabel % 4)
                    : type == PARTTYPE_COMM_IF_OUTPUT ? QStringLiteral("RWw%1").arg(m_nLabel % 4)
                                                      : QStringLiteral("0x20"));
    // The angle brackets are part of the text; ToXml escapes them when it writes the value.
    case ITEMTYPE_UI_ATTRIBUTE: return Chance(8) && text(QStringLiteral("<1><%1>").arg(Pick(1, 9)));
    case ITEMTYPE_WRITE_ORDER: return Chance(8) && text(QStringLiteral("1"));
    case ITEMTYPE_ARGUMENT: {
        if (!Chance(50))
            return false;
        // Names the whole argument part, not one of its members.
        const QString arguments = MemberPath(project, section, {PARTTYPE_COMMAND_ARGUMENT}, true);
        return !arguments.isEmpty() && text(arguments);
    }
    // Two per member already in the part, so the first gets "0.0" and the third "4.0". This holds
    // because the caller appends a member before it makes the next.
    case ITEMTYPE_OFFSET: return text(QStringLiteral("%1.0").arg(2 * part.members.size()));
    case ITEMTYPE_CODE: return text(QString::number(Pick(0, 9)));
    case ITEMTYPE_REF: return false;  // made with the member (MakeMember)
    case ITEMTYPE_TARGET: {
        const QString target = MemberPath(project, section, {PARTTYPE_COMM_IF_PARAMETER});
        return !target.isEmpty() && text(target);
    }
    case ITEMTYPE_METHOD_TYPE:
    case ITEMTYPE_MESSAGE_TYPE: return text(QStringLiteral("PARAMETER"));
    case ITEMTYPE_WRITE_REGISTER: return text(QStringLiteral("RWw0"));
    case ITEMTYPE_WRITE_DATA:
    case ITEMTYPE_REQUEST_DATA: {
        // Mostly the target's own value; now and then an item of another member.
        if (Chance(70))
            return text(QStringLiteral("$(VALUE)"));
        // A wildcard or a missing target cannot be followed by an item name, so a constant is
        // written in its place.
        const QString target = MemberPath(project, section, {PARTTYPE_BLOCK_PARAMETER, PARTTYPE_COMM_IF_PARAMETER});
        if (target.isEmpty() || target.endsWith(u'*'))
            return text(QStringLiteral("0x1"));
        // Mostly the value; now and then another item, REMARK included.
        static const char* const kItems[] = {"DEFAULT", "NAME", "DATATYPE", "REMARK", "ASSIGN"};
        const QString itemName = Chance(80) ? QStringLiteral("VALUE") : QLatin1String(kItems[Pick(0, 4)]);
        return text(QStringLiteral("$(") + target + u'.' + itemName + u')');
    }
    case ITEMTYPE_WRITE_DATATYPE:
    case ITEMTYPE_REQUEST_DATATYPE: return text(QStringLiteral("UINT16"));
    case ITEMTYPE_RELATED_METHOD: {
        if (!Chance(10))
            return false;
        // Methods found here belong to parts finished earlier: the part being made joins the
        // project once its members are complete, so a step cannot name itself.
        const QString step = MemberPath(project, section, {PARTTYPE_METHOD});
        return !step.isEmpty() && !step.endsWith(u'*') && text(QStringLiteral("PRE ") + step);
    }
    case ITEMTYPE_COMMENT: return Chance(20) && text(QStringLiteral("a note"));
    case ITEMTYPE_COMMENT1:
    case ITEMTYPE_COMMENT2:
        if (!Chance(25))
            return false;
        // The index repeats the number in the item type, 1 for COMMENT1 and 2 for COMMENT2.
        item.nIndex = itemType == ITEMTYPE_COMMENT1 ? 1 : 2;
        return text(QStringLiteral("enum note"));
    case ITEMTYPE_REMARK: return Chance(15) && text(QStringLiteral("0x30"));
    default:
        // The columns no rule here knows a value for: seldom, any text.
        return Chance(3) && text(QStringLiteral("x"));
    }
}

// Makes a member in one of three ways: the fixed items of an information member, a bare reference
// to a member elsewhere, or an item for each column that ValueFor fills. It is not added to the
// part; the caller does that, and has to before the next call, as offsets are counted from the
// part's members.
Member CProfileGenerator::MakeMember(Project& project, const Section& section, const Part& part)
{
    Member member;
    member.strLabel = NewLabel(QStringLiteral("E"));
    const quint32 type = part.dwType;
    if (IsInfoPartType(type)) {
        // A null string in about 15 of 100 cases leaves the member without a DATA item.
        member = InfoMember(member.strLabel, QStringLiteral("UINT16"),
                            Chance(85) ? QString::number(Pick(0, 1)) : QString());
        return member;
    }
    // A member that refers to another takes its other columns from there.
    static const struct {
        quint32 dwPartType;
        std::initializer_list<quint32> targets;
    } kRefers[] = {
        {PARTTYPE_COMM_IF_INPUT, {PARTTYPE_BLOCK_OUTPUT}},
        {PARTTYPE_COMM_IF_OUTPUT, {PARTTYPE_BLOCK_INPUT}},
        {PARTTYPE_COMM_IF_PARAMETER, {PARTTYPE_BLOCK_PARAMETER}},
        {PARTTYPE_COMM_IF_COMMAND, {PARTTYPE_BLOCK_COMMAND}},
        {PARTTYPE_STRUCT, {PARTTYPE_BLOCK_PARAMETER}},
    };
    // A type has one row at most, so a reference is tried once; where the draw fails the member is
    // built column by column.
    for (const auto& refers : kRefers) {
        if (refers.dwPartType != type || !Chance(55))
            continue;
        const QString target = MemberPath(project, section, refers.targets);
        // Nothing to refer to yet, so the member gets columns of its own.
        if (target.isEmpty())
            break;
        // The offset is the member's place within this structure, which the parameter referred to
        // cannot supply, so it is written beside the reference.
        if (type == PARTTYPE_STRUCT)
            member.items.append(TextItem(ITEMTYPE_OFFSET, QStringLiteral("%1.0").arg(2 * part.members.size())));
        member.items.append(TextItem(ITEMTYPE_REF, target));
        return member;
    }
    // Both flags belong to one member. Left over from the one before, they would suppress a
    // default and a range or force a unit without cause.
    m_bStructTyped = false;
    m_bMinInc = false;
    for (const quint32 column : GetMemberColumns(type)) {
        // The label is an attribute of the member and was set above, not an item.
        if (column == ITEMTYPE_LABEL)
            continue;
        Item item;
        if (ValueFor(project, section, part, column, item))
            member.items.append(item);
    }
    // Items in another order than the columns', now and then.
    if (Chance(15))
        std::shuffle(member.items.begin(), member.items.end(), m_random);
    return member;
}

// Makes the smallest table with both kinds of row: a variable row followed by a row for the value
// 1 and one for DEFAULT, each giving the range 0 to 9. The caller passes the label in because it
// may be meant to repeat another part's.
Part CProfileGenerator::MakeCondition(Project& project, const Section& section, const QString& label)
{
    Part part;
    part.dwType = PARTTYPE_CONDITION;
    part.strLabel = label;
    part.nConditionNumber = 1;
    part.nResultNumber = 1;
    // Without a single parameter to decide on, the row names "Bad.VALUE", and the table is made
    // all the same.
    QString variable = MemberPath(project, section, {PARTTYPE_BLOCK_PARAMETER});
    if (variable.isEmpty() || variable.endsWith(u'*'))
        variable = QStringLiteral("Bad");
    Member row;
    // The row naming the variable goes first and is marked, so that ToXml writes it under its own
    // element name.
    row.bConditionVariable = true;
    Item x = TextItem(ITEMTYPE_CONDITIONXVARIABLE, variable + QStringLiteral(".VALUE"));
    x.nIndex = 1;
    row.items.append(x);
    part.members.append(row);
    for (const char* condition : {"1", "DEFAULT"}) {
        Member member;
        Item c = TextItem(ITEMTYPE_CONDITIONX, QLatin1String(condition));
        // Condition and result carry index 1, matching the single condition and single result
        // announced above. A second column would need both the count and an item with index 2.
        c.nIndex = 1;
        Item r = TextItem(ITEMTYPE_RESULTX, QStringLiteral("[0,9]"));
        r.nIndex = 1;
        member.items = {c, r};
        part.members.append(member);
    }
    return part;
}

// Sees to it that a part of the given type with at least one member exists, so that what is made
// next has something to refer to. Where the section type is missing it does nothing. The append
// can move the parts of that section, so pointers to them must be taken afterwards.
void CProfileGenerator::EnsureMembers(Project& project, const Section* pFrom, quint32 sectionType, quint32 partType)
{
    Section* pSection = project.FindSection(sectionType);
    // The path is drawn just to see whether there is one; pFrom affects its wording, not whether
    // it is found.
    if (!pSection || !MemberPath(project, *pFrom, {partType}).isEmpty())
        return;
    Part part;
    part.dwType = partType;
    part.strLabel = NewLabel(QStringLiteral("P"));
    part.members.append(MakeMember(project, *pSection, part));
    pSection->parts.append(part);
}

// Adds one part to a random section. The order counts: the type is settled first, then the parts
// it depends on are made, then label and members, and the part is appended last. Needs a project
// with at least one section.
void CProfileGenerator::AddPart(Project& project, CaseNotes& notes)
{
    QList<Section*> sections;
    for (Section& section : project.sections)
        sections.append(&section);
    Section* pSection = sections[Pick(0, int(sections.size()) - 1)];
    if (Chance(4)) {
        Section future;
        future.strTag = QStringLiteral("futureSection");
        future.strLabel = NewLabel(QStringLiteral("FS"));
        project.sections.append(future);
        // The append may have moved the sections, so the pointers gathered above are stale and
        // this one is taken anew.
        pSection = &project.sections.last();
    }
    const std::span<const quint32> kept = GetProfileFilePartTypes(pSection->dwType);
    Part part;
    // About 70 of 100 parts have a type the profile file keeps in this section; the others may
    // have any known type, fitting or not.
    if (!kept.empty() && Chance(70))
        part.dwType = kept[Pick(0, int(kept.size()) - 1)];
    else
        part.dwType = quint32(Pick(PARTTYPE_FILE_INFO, PARTTYPE_COUNT - 1));
    // A second information part of the section's own kind asks the model's
    // rules for all its required members again: seldom.
    const bool bOwnInfo = !kept.empty() && kept[0] == part.dwType;
    if (IsInfoPartType(part.dwType) && Chance(bOwnInfo ? 95 : 40)) {
        // Drawn again until the type is not an information type; some types within these bounds
        // are, so one draw would not do.
        do
            part.dwType = quint32(Pick(PARTTYPE_BLOCK_INPUT, PARTTYPE_CONDITION));
        while (IsInfoPartType(part.dwType));
    }
    // What the methods and messages write needs a parameter to write to,
    // a decision table a parameter to decide on.
    if (part.dwType == PARTTYPE_METHOD || part.dwType == PARTTYPE_MESSAGE)
        EnsureMembers(project, pSection, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_PARAMETER);
    if (part.dwType == PARTTYPE_CONDITION)
        EnsureMembers(project, pSection, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_PARAMETER);
    // A part of no type this program knows, now and then.
    if (Chance(3)) {
        // The tag is needed along with the type, because ToXml would otherwise look for the type
        // in the name table.
        part.dwType = PARTTYPE_UNKNOW_PART;
        part.strTag = QStringLiteral("futurePart");
    }
    // Mostly a label of its own; now and then one another part has, in this
    // or in another letter case.
    part.strLabel = NewLabel(QStringLiteral("P"));
    // The doubled label is drawn before the part joins the section, so it comes from another part
    // and not from itself.
    if (!pSection->parts.isEmpty() && Chance(8)) {
        const QString other = Any(pSection->parts).strLabel;
        part.strLabel = Chance(50) ? other : OtherCase(other);
    }
    // Counted after the type is final, so a part turned into an unknown one is counted as such.
    // The notes cover this case, the coverage set goes on from case to case.
    notes.partsBySection.insert(QStringLiteral("%1/%2").arg(pSection->dwType).arg(part.dwType));
    m_coverage.insert(QStringLiteral("%1/%2").arg(pSection->dwType).arg(part.dwType));
    // A table has rows in place of column-based members and gets no second label, so it leaves
    // here. The type was counted above already.
    if (part.dwType == PARTTYPE_CONDITION) {
        Part condition = MakeCondition(project, *pSection, part.strLabel);
        if (Chance(30))
            condition.strComment = QStringLiteral("table note");
        pSection->parts.append(condition);
        return;
    }
    if (Chance(30))
        part.strLabel2 = QStringLiteral("Second ") + part.strLabel;
    if (Chance(30))
        part.strComment = QStringLiteral("part note");
    // The part grows member by member, so the members of a structure get rising offsets.
    const int members = Pick(1, 3);
    for (int n = 0; n < members; ++n)
        part.members.append(MakeMember(project, *pSection, part));
    pSection->parts.append(part);
}

// Makes one case from the base, which stays as it was. Parts come first, so changes can strike
// both the base's parts and the new ones; comments and unread content follow.
Project CProfileGenerator::Next(const Project& base, CaseNotes& notes)
{
    Project project = base;
    // At least one part is added even if the option is zero or negative.
    const int parts = Pick(1, std::max(1, m_options.nParts));
    for (int n = 0; n < parts; ++n)
        AddPart(project, notes);
    // Changes: none in about half the cases, one or more in the others.
    if (Chance(50)) {
        // The first change is certain in this branch and each further one depends on another draw.
        // Several changes may strike the same member, one on top of the other.
        do
            Change(project, notes);
        while (Chance(m_options.nChangePercent));
    }
    if (Chance(12))
        AddLoneEnumComment(project, notes);
    if (Chance(8))
        AddXmlComment(project, notes);
    if (m_options.bUnreadContent && Chance(30))
        AddUnread(project, notes);
    if (m_options.bAnyPrefix && Chance(10)) {
        // Half of these cases drop the prefix altogether. This can come last because names get
        // their prefix when the XML is written.
        project.strPrefix = Chance(50) ? QStringLiteral("kv") : QString();
        notes.planted.append(project.strPrefix.isEmpty() ? QStringLiteral("default namespace")
                                                         : QStringLiteral("prefix kv"));
    }
    return project;
}

// Applies one randomly drawn change. The pointers gathered here lead into the project's lists and
// go stale as soon as such a list grows or shrinks, so a case works on one place, takes its notes
// and copies first, inserts or removes at the end, and returns. A change that finds nothing to
// work on leaves the project alone and adds no note.
void CProfileGenerator::Change(Project& project, CaseNotes& notes)
{
    // Members of every part, base parts included.
    QList<std::pair<Part*, Member*>> members;
    QList<std::pair<Part*, Member*>> infoMembers;
    QList<Part*> parts;
    QList<Part*> infoParts;
    Section* pCommIf = project.FindSection(SECTIONTYPE_COMM_IF);
    for (Section& section : project.sections) {
        for (Part& part : section.parts) {
            // Parts with a tag of their own are left out, so the cases below can trust the type of
            // what they draw.
            if (!part.strTag.isEmpty())
                continue;
            parts.append(&part);
            if (IsInfoPartType(part.dwType))
                infoParts.append(&part);
            for (Member& member : part.members) {
                members.append({&part, &member});
                if (IsInfoPartType(part.dwType))
                    infoMembers.append({&part, &member});
            }
        }
    }
    // With at least one member there is at least one part too, so the draws from both lists below
    // have something to pick.
    if (members.isEmpty())
        return;
    // The note reads, for instance, "label twice at P4.E7", or ends with the part where no member
    // is given.
    const auto note = [&](const QString& what, const Part& part, const Member* pMember) {
        notes.planted.append(what + QStringLiteral(" at ") + part.strLabel
                             + (pMember ? u'.' + pMember->strLabel : QString()));
    };
    // Gives the first DATA item, or null; callers decide whether a missing one is added or ends
    // the change.
    const auto findData = [](Member& member) -> Item* {
        for (Item& item : member.items) {
            if (item.dwType == ITEMTYPE_DATA)
                return &item;
        }
        return nullptr;
    };
    // The bound has to follow the highest case number: a case beyond it would not be drawn. The
    // first change has three numbers and so comes up three times in 21.
    switch (Pick(0, kChangeKinds - 1)) {
    case 0:
    case 1:
    case 2: {
        // A column's item empty in each form, blank or gone.
        auto [pPart, pMember] = members[Pick(0, int(members.size()) - 1)];
        if (pMember->items.isEmpty())
            return;
        const int at = Pick(0, int(pMember->items.size()) - 1);
        Item& item = pMember->items[at];
        static const char* const kForms[] = {"<x/>", "<x><item/></x>", "blank", "absent"};
        const int form = Pick(0, 3);
        // Noted while the item is still there, since the last form removes it and leaves the
        // reference without a target.
        note(QStringLiteral("item %1 %2").arg(QLatin1String(GetItemElemName(item.dwType)), QLatin1String(kForms[form])),
             *pPart, pMember);
        if (form == 0) {
            item.bSelfClosed = true;
        } else if (form == 1) {
            item.values = {{DATAKIND_ITEM, QString()}};
        } else if (form == 2) {
            // The kind of the first value is kept, so a blank reference stays a reference; further
            // values are dropped.
            item.values = {{item.values.isEmpty() ? DATAKIND_ITEM : item.values[0].dwElement, QStringLiteral(" ")}};
        } else {
            pMember->items.removeAt(at);
        }
        return;
    }
    case 3: {
        // An information member without DATA text, in any information part.
        if (infoParts.isEmpty())
            return;
        Part* pPart = Any(infoParts);
        Member member = InfoMember(NewLabel(QStringLiteral("Extra")), QStringLiteral("STRING(8)"), QString());
        static const char* const kForms[] = {"no DATA", "<data/>", "<data><item/></data>"};
        const int form = Pick(0, 2);
        // Form 0 needs nothing more, as the null string has already kept DATA out.
        if (form == 1) {
            Item data;
            data.dwType = ITEMTYPE_DATA;
            data.bSelfClosed = true;
            member.items.append(data);
        } else if (form == 2) {
            member.items.append(TextItem(ITEMTYPE_DATA, QString()));
        }
        // The position may be one past the last member, so the new one can also come last.
        pPart->members.insert(Pick(0, int(pPart->members.size())), member);
        note(QStringLiteral("information member with %1").arg(QLatin1String(kForms[form])), *pPart, &member);
        return;
    }
    case 4: {
        // A second information member whose label differs only in case,
        // with a value, and the first one emptied now and then.
        if (infoMembers.isEmpty())
            return;
        auto [pPart, pMember] = infoMembers[Pick(0, int(infoMembers.size()) - 1)];
        // Copied before the original is perhaps emptied below, so the two differ in both label
        // case and value.
        Member twin = *pMember;
        twin.strLabel = OtherCase(pMember->strLabel);
        if (Item* pData = findData(twin))
            pData->values = {{DATAKIND_ITEM, QStringLiteral("1")}};
        else
            twin.items.append(TextItem(ITEMTYPE_DATA, QStringLiteral("1")));
        if (Chance(50)) {
            if (Item* pData = findData(*pMember))
                pData->values = {{DATAKIND_ITEM, QString()}};
        }
        // Comes before the insertion, which can move the member that pMember points to.
        note(QStringLiteral("label in another case: ") + twin.strLabel, *pPart, pMember);
        pPart->members.insert(Pick(0, int(pPart->members.size())), twin);
        return;
    }
    case 5: {
        // DATA whose first value is empty and a later one holds text.
        if (infoMembers.isEmpty())
            return;
        auto [pPart, pMember] = infoMembers[Pick(0, int(infoMembers.size()) - 1)];
        Item* pData = findData(*pMember);
        if (!pData)
            return;
        // The text is the old first value, or "Maker" where there was none, so the second value
        // has text in either case.
        const QString text = pData->values.isEmpty() || pData->values[0].strText.isEmpty() ? QStringLiteral("Maker")
                                                                                             : pData->values[0].strText;
        pData->values = {{DATAKIND_ITEM, QString()}, {DATAKIND_ITEM, text}};
        note(QStringLiteral("DATA with an empty first value"), *pPart, pMember);
        return;
    }
    case 6: {
        // A label of the prefix the program keeps for its own messages.
        auto [pPart, pMember] = members[Pick(0, int(members.size()) - 1)];
        if (pPart->dwType == PARTTYPE_CONDITION)
            return;
        // Paths already written elsewhere keep the old label, as they are text and not links to
        // the member.
        pMember->strLabel = QStringLiteral("QORD_P_") + pMember->strLabel;
        note(QStringLiteral("QORD_P_ label"), *pPart, pMember);
        return;
    }
    case 7: {
        // A label twice in one part, the second one without DATA text where
        // the part is an information part.
        auto [pPart, pMember] = members[Pick(0, int(members.size()) - 1)];
        if (pPart->dwType == PARTTYPE_CONDITION)
            return;
        Member copy = *pMember;
        // A member without a DATA item is doubled exactly as it is.
        if (Item* pData = findData(copy))
            pData->values = {{DATAKIND_ITEM, QString()}};
        note(QStringLiteral("label twice"), *pPart, pMember);
        pPart->members.insert(Pick(0, int(pPart->members.size())), copy);
        return;
    }
    case 8: {
        // A reference into an information member without DATA.
        if (!pCommIf)
            return;
        Part* pInfo = project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        if (!pInfo)
            return;
        const QString label = NewLabel(QStringLiteral("ExtraNote"));
        Member extra = InfoMember(label, QStringLiteral("STRING(8)"), QString());
        // The first item is the NAME that InfoMember put there. It gets a text of its own, since
        // the reference below asks for NAME.
        extra.items[0].values = {{DATAKIND_ITEM, QStringLiteral("Note")}};
        extra.items.append(TextItem(ITEMTYPE_DATA, QString()));
        pInfo->members.append(extra);
        // Without an interface parameter the method targets "Nowhere.x", so that the reference
        // under test is made in any case.
        const QString target = MemberPath(project, *pCommIf, {PARTTYPE_COMM_IF_PARAMETER});
        Part method;
        method.dwType = PARTTYPE_METHOD;
        method.strLabel = NewLabel(QStringLiteral("Methods"));
        Member m;
        m.strLabel = NewLabel(QStringLiteral("m"));
        m.items = {TextItem(ITEMTYPE_NAME, QStringLiteral("n")),
                   TextItem(ITEMTYPE_TARGET, target.isEmpty() ? QStringLiteral("Nowhere.x") : target),
                   TextItem(ITEMTYPE_METHOD_TYPE, QStringLiteral("PARAMETER")),
                   TextItem(ITEMTYPE_WRITE_REGISTER, QStringLiteral("RWw0")),
                   TextItem(ITEMTYPE_WRITE_DATA, QStringLiteral("$(%1.%2.NAME)").arg(pInfo->strLabel, label)),
                   TextItem(ITEMTYPE_WRITE_DATATYPE, QStringLiteral("STRING(8)"))};
        method.members.append(m);
        // Added last: the append may move the parts of this section, among them the one pInfo
        // points to, whose label was read above.
        pCommIf->parts.append(method);
        note(QStringLiteral("reference into an information member without DATA"), method, &m);
        return;
    }
    case 9: {
        // A part of a type the profile file leaves out of its section, and
        // a wildcard into it.
        Section& section = Any(project.sections);
        // A section of no known type is passed over, because what the file leaves out is decided
        // by the section's type.
        if (!section.strTag.isEmpty())
            return;
        Part part;
        part.dwType = PARTTYPE_BLOCK_PARAMETER;
        part.strLabel = NewLabel(QStringLiteral("BP"));
        Member member;
        member.strLabel = NewLabel(QStringLiteral("bp"));
        member.items = {TextItem(ITEMTYPE_NAME, QStringLiteral("n")), TextItem(ITEMTYPE_DATATYPE, QStringLiteral("UINT16")),
                        TextItem(ITEMTYPE_ACCESS, QStringLiteral("RW"))};
        part.members.append(member);
        section.parts.append(part);
        m_coverage.insert(QStringLiteral("%1/%2").arg(section.dwType).arg(part.dwType));
        if (!pCommIf)
            return;
        Part method;
        method.dwType = PARTTYPE_METHOD;
        method.strLabel = NewLabel(QStringLiteral("Methods"));
        Member m;
        m.strLabel = NewLabel(QStringLiteral("m"));
        // Gives "BP12.*" where the part landed in the interface section itself, and the section's
        // label in front of it otherwise, following the same rule as MemberPath.
        const QString wildcard =
            (section.strLabel == pCommIf->strLabel ? QString() : section.strLabel + u'.') + part.strLabel + QStringLiteral(".*");
        m.items = {TextItem(ITEMTYPE_NAME, QStringLiteral("n")), TextItem(ITEMTYPE_TARGET, wildcard),
                   TextItem(ITEMTYPE_METHOD_TYPE, QStringLiteral("PARAMETER")),
                   TextItem(ITEMTYPE_WRITE_REGISTER, QStringLiteral("RWw0")),
                   TextItem(ITEMTYPE_WRITE_DATA, QStringLiteral("0x1")),
                   TextItem(ITEMTYPE_WRITE_DATATYPE, QStringLiteral("WORD"))};
        method.members.append(m);
        pCommIf->parts.append(method);
        note(QStringLiteral("wildcard ") + wildcard + QStringLiteral(" into a part in section ") + section.strLabel,
             method, &m);
        return;
    }
    case 10: {
        // The members of a part in another order.
        Part* pPart = Any(parts);
        // The variable row of a table has to stay in front of its other rows, and a single member
        // has no other order.
        if (pPart->dwType == PARTTYPE_CONDITION || pPart->members.size() < 2)
            return;
        std::shuffle(pPart->members.begin(), pPart->members.end(), m_random);
        note(QStringLiteral("members reordered"), *pPart, nullptr);
        return;
    }
    case 11: {
        // A comment with a number of its own.
        auto [pPart, pMember] = members[Pick(0, int(members.size()) - 1)];
        Item comment = TextItem(ITEMTYPE_COMMENT, QStringLiteral("numbered"));
        comment.nIndex = Pick(1, 4);
        pMember->items.append(comment);
        note(QStringLiteral("comment index %1").arg(comment.nIndex), *pPart, pMember);
        return;
    }
    case 12: {
        // A part's comment and label2, blank or not.
        Part* pPart = Any(parts);
        // A single space is not empty, so ToXml does write it; an empty string would leave the
        // element out.
        pPart->strComment = Chance(30) ? QStringLiteral(" ") : QStringLiteral("hand note");
        if (pPart->dwType != PARTTYPE_CONDITION)
            pPart->strLabel2 = Chance(30) ? QStringLiteral(" ") : QStringLiteral("SecondName");
        note(QStringLiteral("part comment and label2"), *pPart, nullptr);
        return;
    }
    case 14: {
        // An item of a type no column of its part shows: the project keeps
        // it, the profile file does not.
        auto [pPart, pMember] = members[Pick(0, int(members.size()) - 1)];
        if (pPart->dwType == PARTTYPE_CONDITION)
            return;
        const std::span<const quint32> columns = GetMemberColumns(pPart->dwType);
        quint32 type = ITEMTYPE_NONE;
        // Drawn until the type is outside the part's columns and is no decision table item. The
        // loop ends because some type between these bounds is left over, which has to stay true if
        // columns are added.
        do
            type = quint32(Pick(ITEMTYPE_LABEL2, ITEMTYPE_REMARK));
        while (std::find(columns.begin(), columns.end(), type) != columns.end()
               || type == ITEMTYPE_CONDITIONXVARIABLE || type == ITEMTYPE_CONDITIONX || type == ITEMTYPE_RESULTX);
        pMember->items.append(TextItem(type, QStringLiteral("x")));
        note(QStringLiteral("item %1 no column shows").arg(QLatin1String(GetItemElemName(type))), *pPart, pMember);
        return;
    }
    case 13: {
        // An empty part.
        Part* pPart = Any(parts);
        // Information parts keep their members.
        if (IsInfoPartType(pPart->dwType))
            return;
        pPart->members.clear();
        note(QStringLiteral("part emptied"), *pPart, nullptr);
        return;
    }
    case 15: {
        // A further DEVICE section, a copy of the first under its own label,
        // now and then with a value of its information changed.
        const Section* pDevice = project.FindSection(SECTIONTYPE_DEVICE);
        if (!pDevice)
            return;
        // A copy, because the insertion below moves the sections and leaves pDevice without a
        // valid target.
        Section copy = *pDevice;
        copy.strLabel = NewLabel(QStringLiteral("Device"));
        QString what = QStringLiteral("DEVICE section ") + copy.strLabel;
        for (Part& part : copy.parts) {
            // At most one information part of the copy is changed: the loop stops after the first
            // that the draw lets through.
            if (part.dwType != PARTTYPE_DEVICE_INFO || part.members.isEmpty() || !Chance(50))
                continue;
            Member& member = Any(part.members);
            if (Item* pData = findData(member)) {
                pData->values = {{DATAKIND_ITEM, QStringLiteral("xyz")}};
                what += QStringLiteral(", DATA xyz on ") + member.strLabel;
            }
            break;
        }
        // Anywhere among the sections, the end included.
        const qsizetype at = Pick(0, int(project.sections.size()));
        what += QStringLiteral(" at section %1").arg(at);
        notes.planted.append(what);
        project.sections.insert(at, copy);
        return;
    }
    case 16: {
        // A member whose label differs only in letter case from one the
        // program reads by label, before or after it, with DATA in another
        // form; the member itself emptied now and then.
        QList<std::pair<Part*, Member*>> read;
        // Gathers members by label without regard to case, each group within the kind of part
        // where its label counts.
        for (const auto& [pPart, pMember] : infoMembers) {
            for (const char* label : kStampLabels) {
                if (pPart->dwType == PARTTYPE_FILE_INFO && pMember->strLabel.compare(QLatin1String(label), Qt::CaseInsensitive) == 0)
                    read.append({pPart, pMember});
            }
            for (const char* label : kNamingLabels) {
                if (pMember->strLabel.compare(QLatin1String(label), Qt::CaseInsensitive) == 0)
                    read.append({pPart, pMember});
            }
            if (pPart->dwType == PARTTYPE_COMM_IF_INFO
                && pMember->strLabel.compare(QLatin1String("CommIFTypeID"), Qt::CaseInsensitive) == 0)
                read.append({pPart, pMember});
        }
        if (read.isEmpty())
            return;
        auto [pPart, pMember] = read[Pick(0, int(read.size()) - 1)];
        Member twin = *pMember;
        twin.strLabel = Chance(50) ? pMember->strLabel.toUpper() : pMember->strLabel.toLower();
        // The label may already be in that case: "VERSION" in capitals stays the same and then
        // becomes "VERSIOn", so the two labels do differ.
        if (twin.strLabel == pMember->strLabel)
            twin.strLabel = OtherCase(pMember->strLabel);
        static const char* const kForms[] = {"<enumRefItem/>", "<item/>", "<data/>", "no DATA", "DM3"};
        const int form = Pick(0, 4);
        // Whatever DATA came with the copy goes first, so the twin ends up with the drawn form and
        // nothing beside it. In form 3 nothing is put back.
        twin.items.removeIf([](const Item& item) { return item.dwType == ITEMTYPE_DATA; });
        Item data;
        data.dwType = ITEMTYPE_DATA;
        if (form == 0)
            data.values = {{DATAKIND_ENUMREF, QString()}};
        else if (form == 1)
            data.values = {{DATAKIND_ITEM, QString()}};
        else if (form == 2)
            data.bSelfClosed = true;
        else if (form == 4)
            data.values = {{DATAKIND_ITEM, QStringLiteral("DM3")}};
        if (form != 3)
            twin.items.append(data);
        const bool bEmptied = Chance(40);
        if (bEmptied) {
            if (Item* pData = findData(*pMember))
                pData->values = {{DATAKIND_ITEM, QString()}};
        }
        note(QStringLiteral("%1 with DATA %2%3").arg(twin.strLabel, QLatin1String(kForms[form]),
                                                      bEmptied ? QStringLiteral(" beside it emptied") : QString()),
             *pPart, pMember);
        // The position is worked out from the pointer while it is still valid. The twin then lands
        // directly before or directly after the original, which shows whether the first or the
        // last match is read.
        const qsizetype at = pMember - pPart->members.constData();
        pPart->members.insert(Chance(50) ? at : at + 1, twin);
        return;
    }
    case 17: {
        // A member the proposed file name is made of, whose DATA holds an
        // empty value before its text.
        QList<std::pair<Part*, Member*>> naming;
        for (const auto& [pPart, pMember] : infoMembers) {
            for (const char* label : kNamingLabels) {
                if (pMember->strLabel.compare(QLatin1String(label), Qt::CaseInsensitive) == 0)
                    naming.append({pPart, pMember});
            }
        }
        if (naming.isEmpty())
            return;
        auto [pPart, pMember] = naming[Pick(0, int(naming.size()) - 1)];
        Item* pData = findData(*pMember);
        // Without a DATA item there is nothing to split, and the case stays without this change.
        if (!pData)
            return;
        pData->values = {{DATAKIND_ITEM, QString()}, {DATAKIND_ITEM, QStringLiteral("DM2")}};
        note(QStringLiteral("DATA <item/><item>DM2</item>"), *pPart, pMember);
        return;
    }
    case 18: {
        // A second interface information part whose CommIFTypeID has an
        // empty DATA: a copy of the first, or that member alone.
        Part* pInfo = project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        if (!pInfo)
            return;
        Part second = *pInfo;
        second.strLabel = NewLabel(QStringLiteral("CI"));
        const bool bAlone = Chance(30);
        const bool bSelfClosed = Chance(50);
        bool bFound = false;
        for (Member& member : second.members) {
            if (member.strLabel.compare(QLatin1String("CommIFTypeID"), Qt::CaseInsensitive) != 0)
                continue;
            Item* pData = findData(member);
            // A member without DATA gets one here, so the empty form can be planted in either
            // case.
            if (!pData) {
                member.items.append(Item());
                pData = &member.items.last();
                pData->dwType = ITEMTYPE_DATA;
            }
            pData->bSelfClosed = bSelfClosed;
            // Self-closed and holding one empty value are two different texts in the file, so the
            // values have to match the flag.
            pData->values = bSelfClosed ? QList<Value>() : QList<Value>{{DATAKIND_ITEM, QString()}};
            bFound = true;
            // Replaces the very list the loop is walking, which is why the loop is left straight
            // afterwards.
            if (bAlone)
                second.members = {member};
            break;
        }
        if (!bFound)
            return;
        note(QStringLiteral("second interface information with CommIFTypeID DATA %1%2")
                 .arg(bSelfClosed ? QStringLiteral("<data/>") : QStringLiteral("<item/>"),
                      bAlone ? QStringLiteral(", alone") : QString()),
             second, nullptr);
        Section* pSection = project.FindSection(SECTIONTYPE_COMM_IF);
        // Placed directly behind the first information part, so the original is still met first.
        // The position is taken from the pointer before the insertion moves anything.
        pSection->parts.insert(pInfo - pSection->parts.constData() + 1, second);
        return;
    }
    case 19: {
        // A replacement of the device information: a copy of it under its
        // own label, now and then with a value changed or a member emptied.
        Section* pDevice = project.FindSection(SECTIONTYPE_DEVICE);
        Part* pInfo = project.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
        if (!pDevice || !pInfo)
            return;
        Part replacement = *pInfo;
        // Just the type and the label tell the replacement from the original; its members start
        // out the same.
        replacement.dwType = PARTTYPE_DEVICE_INFO_REPLACE;
        replacement.strLabel = NewLabel(QStringLiteral("Replace"));
        QString what = QStringLiteral("replacement part");
        if (!replacement.members.isEmpty() && Chance(60)) {
            Member& member = Any(replacement.members);
            if (Item* pData = findData(member)) {
                const bool bEmptied = Chance(50);
                // Half of the changed values become empty and half "DM9", so both a cleared and a
                // different value turn up.
                pData->values = {{DATAKIND_ITEM, bEmptied ? QString() : QStringLiteral("DM9")}};
                what += (bEmptied ? QStringLiteral(", DATA emptied on ") : QStringLiteral(", DATA DM9 on "))
                        + member.strLabel;
            }
        }
        note(what, replacement, nullptr);
        pDevice->parts.append(replacement);
        m_coverage.insert(QStringLiteral("%1/%2").arg(pDevice->dwType).arg(replacement.dwType));
        return;
    }
    case 20:
        SeveralValues(project, notes);
        return;
    default:
        return;
    }
}

// Gives the DATA of one information member two or three values, to show which of them a reader
// goes by. Nothing is changed or noted where no such member exists or it has no DATA.
void CProfileGenerator::SeveralValues(Project& project, CaseNotes& notes)
{
    // The interface type the open asks about, and the members the proposed
    // name is made of.
    QList<std::pair<Part*, Member*>> read;
    for (Section& section : project.sections) {
        for (Part& part : section.parts) {
            if (!part.strTag.isEmpty() || !IsInfoPartType(part.dwType))
                continue;
            for (Member& member : part.members) {
                const bool bCommIfType = part.dwType == PARTTYPE_COMM_IF_INFO
                    && member.strLabel.compare(QLatin1String("CommIFTypeID"), Qt::CaseInsensitive) == 0;
                const bool bNaming = std::any_of(std::begin(kNamingLabels), std::end(kNamingLabels), [&](const char* label) {
                    return member.strLabel.compare(QLatin1String(label), Qt::CaseInsensitive) == 0;
                });
                // The interface type goes to the front, so index 0 is such a member wherever there
                // is one; the draw below favours that index.
                if (bCommIfType)
                    read.prepend({&part, &member});
                else if (bNaming)
                    read.append({&part, &member});
            }
        }
    }
    if (read.isEmpty())
        return;
    // The interface type, where there is one, half the time.
    auto [pPart, pMember] = read[Chance(50) ? 0 : Pick(0, int(read.size()) - 1)];
    Item* pData = nullptr;
    // Where a member holds more than one DATA item, the last one is taken.
    for (Item& item : pMember->items) {
        if (item.dwType == ITEMTYPE_DATA)
            pData = &item;
    }
    if (!pData)
        return;
    // Its own value again, an empty one, a type another device model serves,
    // a type none serves: two or three of them, its own value among them
    // anywhere or not at all.
    const QString own = pData->values.isEmpty() ? QString() : pData->values.first().strText;
    // The values are drawn from these four with repeats, so a list may hold, say, "Foo", an empty
    // value and "Foo" again.
    const QString others[] = {own, QString(), QStringLiteral("VortanIETSN"), QStringLiteral("Foo")};
    QList<Value> values;
    const int count = Pick(2, 3);
    for (int n = 0; n < count; ++n)
        values.append({DATAKIND_ITEM, others[Pick(0, int(std::size(others)) - 1)]});
    // Half the time one place is overwritten with the member's own value, which raises its share
    // without fixing where it stands.
    if (Chance(50))
        values[Pick(0, count - 1)] = {DATAKIND_ITEM, own};
    QStringList shown;
    for (const Value& value : std::as_const(values)) {
        shown.append(value.strText.isEmpty() ? QStringLiteral("<item/>")
                                             : QStringLiteral("<item>%1</item>").arg(value.strText));
    }
    pData->values = values;
    // Left set, the flag would make ToXml write an empty element and none of the new values would
    // show.
    pData->bSelfClosed = false;
    notes.planted.append(QStringLiteral("DATA %1 at %2.%3").arg(shown.join(QString()), pPart->strLabel, pMember->strLabel));
}

void CProfileGenerator::AddLoneEnumComment(Project& project, CaseNotes& notes)
{
    // An ENUM member's comment without a number, which some device models
    // read as the member's COMMENT1 where it has none of its own: anywhere
    // among the member's items, beside a COMMENT1 now and then, empty now
    // and then. In an ENUM part made for it where the project has none.
    const quint32 dwSectionType = Chance(50) ? SECTIONTYPE_BLOCK : SECTIONTYPE_COMM_IF;
    // Done before the enum parts are gathered, because it may append a part and so move the ones
    // already there.
    if (const Section* pSection = project.FindSection(dwSectionType))
        EnsureMembers(project, pSection, dwSectionType, PARTTYPE_ENUM);
    QList<Part*> enums;
    for (Section& section : project.sections) {
        for (Part& part : section.parts) {
            // Enum parts without members are left out, since a member is drawn from the chosen
            // part next.
            if (part.dwType == PARTTYPE_ENUM && part.strTag.isEmpty() && !part.members.isEmpty())
                enums.append(&part);
        }
    }
    if (enums.isEmpty())
        return;
    Part* pPart = Any(enums);
    Member& member = Any(pPart->members);
    const bool bBesideComment1 = Chance(30);
    // A COMMENT1 is added just where the member has none, so there are not two. If it had one
    // already, the note still says that the comment stands beside one.
    if (bBesideComment1 && std::none_of(member.items.begin(), member.items.end(),
                                        [](const Item& item) { return item.dwType == ITEMTYPE_COMMENT1; })) {
        Item comment1 = TextItem(ITEMTYPE_COMMENT1, QStringLiteral("own note"));
        comment1.nIndex = 1;
        member.items.insert(Pick(0, int(member.items.size())), comment1);
    }
    const bool bEmpty = Chance(20);
    // TextItem sets no index, which is what makes this a comment without a number. The position
    // may be before or after a COMMENT1.
    member.items.insert(Pick(0, int(member.items.size())),
                        TextItem(ITEMTYPE_COMMENT, bEmpty ? QString() : QStringLiteral("lone note")));
    notes.planted.append(QStringLiteral("ENUM comment without a number%1%2 at %3.%4")
                             .arg(bEmpty ? QStringLiteral(", empty") : QString(),
                                  bBesideComment1 ? QStringLiteral(", beside a COMMENT1") : QString(), pPart->strLabel,
                                  member.strLabel));
}

void CProfileGenerator::AddXmlComment(Project& project, CaseNotes& notes)
{
    // Beside the root, between the sections, between the parts, in the
    // comment element of a known section or part, or in a member of a known
    // section and part (in an unknown one it goes with what holds it); now
    // and then over lines.
    const QString comment = Chance(30) ? QStringLiteral("<!-- over\n  lines -->") : QStringLiteral("<!--note-->");
    Section& section = Any(project.sections);
    const bool bKnown = section.strTag.isEmpty();
    // The places are 0 before a section, 1 before a part, 2 in a member, 3 beside the root and 4
    // in a comment element. Where the drawn place does not exist, the code falls back to a wider
    // one, so a comment is planted every time.
    const int where = Pick(0, 4);
    if (where == 3) {
        const bool bBefore = Chance(50);
        (bBefore ? project.strXmlBeforeRoot : project.strXmlAfterRoot) += comment;
        notes.planted.append(bBefore ? QStringLiteral("XML comment before the root")
                                     : QStringLiteral("XML comment after the root"));
        return;
    }
    if (where == 4 && bKnown) {
        // In the comment element, before the item whose text is read.
        if (!section.parts.isEmpty() && Chance(50)) {
            Part& part = Any(section.parts);
            if (part.strTag.isEmpty()) {
                // The comment needs text, or ToXml leaves out the whole element and the XML
                // comment with it.
                if (part.strComment.isEmpty())
                    part.strComment = QStringLiteral("part note");
                part.strCommentXml += comment;
                notes.planted.append(QStringLiteral("XML comment in the comment of part ") + part.strLabel);
                return;
            }
        }
        // Reached when the draw favours the section, when it has no parts, or when the drawn part
        // is of no known type. As above, the comment needs some text.
        if (section.strComment.isEmpty())
            section.strComment = QStringLiteral("section note");
        section.strCommentXml += comment;
        notes.planted.append(QStringLiteral("XML comment in the comment of section ") + section.strLabel);
        return;
    }
    // Also takes the draws that fit no known section, and those that ask for a part where there is
    // none.
    if (where == 0 || !bKnown || section.parts.isEmpty()) {
        section.strXmlBefore += comment;
        notes.planted.append(QStringLiteral("XML comment before section ") + section.strLabel);
        return;
    }
    Part& part = Any(section.parts);
    // A part of no known type or without members gets the comment in front of it and not inside.
    if (where == 1 || !part.strTag.isEmpty() || part.members.isEmpty()) {
        part.strXmlBefore += comment;
        notes.planted.append(QStringLiteral("XML comment before part ") + part.strLabel);
        return;
    }
    Member& member = Any(part.members);
    // Written behind the member's items. It holds no prefixed names, so the prefix step in ToXml
    // leaves it alone.
    member.strExtraXml += comment;
    notes.planted.append(QStringLiteral("XML comment in ") + part.strLabel + u'.' + member.strLabel);
}

// Plants one thing that the profile format does not know, or an XML comment, at a random place. An
// element or attribute needs a part to stand in; where the drawn section has none, nothing is
// planted.
void CProfileGenerator::AddUnread(Project& project, CaseNotes& notes)
{
    switch (Pick(0, 5)) {
    case 0:
        // The prefix xml is built into XML, so the second attribute needs no declaration.
        project.strRootAttributes += QStringLiteral(" flag=\"1\" xml:lang=\"en\"");
        notes.planted.append(QStringLiteral("root attributes"));
        return;
    case 1: {
        Section& section = Any(project.sections);
        if (section.parts.isEmpty())
            return;
        Part& part = Any(section.parts);
        if (part.members.isEmpty())
            return;
        Member& member = Any(part.members);
        // Written with "p:" whatever prefix the project has; ToXml puts the right one in its
        // place.
        member.strExtraXml += QStringLiteral("<p:bogus>x</p:bogus>");
        notes.planted.append(QStringLiteral("unknown element in ") + part.strLabel + u'.' + member.strLabel);
        return;
    }
    case 2: {
        Section& section = Any(project.sections);
        if (section.parts.isEmpty())
            return;
        Part& part = Any(section.parts);
        part.strExtraAttributes += QStringLiteral(" extra=\"1\"");
        notes.planted.append(QStringLiteral("unknown attribute on ") + part.strLabel);
        return;
    }
    case 3: {
        Section& section = Any(project.sections);
        Part part;
        // The tag alone makes the part unknown: FindPart, MemberPath and Change pass it over from
        // then on. It stays without members.
        part.strTag = QStringLiteral("futurePart");
        part.strLabel = NewLabel(QStringLiteral("FP"));
        section.parts.append(part);
        notes.planted.append(QStringLiteral("part of no known type in ") + section.strLabel);
        return;
    }
    case 5: AddXmlComment(project, notes); return;
    // Number 4 leads here. The new section is empty and goes to the end, behind the known ones.
    default: {
        Section section;
        section.strTag = QStringLiteral("futureSection");
        section.strLabel = NewLabel(QStringLiteral("FS"));
        project.sections.append(section);
        notes.planted.append(QStringLiteral("section of no known type"));
        return;
    }
    }
}

}  // namespace ProfileGen
