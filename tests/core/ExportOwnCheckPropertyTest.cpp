// Property, both ways, under every device model: wherever the export's check
// passes a project, the profile file it writes passes its own check; and
// wherever the file written without a check passes its own check, the
// export's check passes the project, but for the errors the check still
// gives on an information member the file leaves out. Where the project
// holds no replacement part, F7 on the window's working copy gives the
// export's verdict. The file written proposes the name it was written
// under, each date stamp it holds holds the export's time, File > Open's
// own decision takes every file an export writes, and the file read back
// holds what the project holds, member for member, but for what a profile
// file leaves out by rule; so does each file of Export Replacement Parts,
// its part standing as the device information. The projects grow from a base that passes under the model, by parts of every type in
// every section and by the changes of the shared generator
// (tests/support/ProfileGenerator.h); first, each alone, cases where the
// project and its file differ most: what the file leaves out, what it reads
// in another member. Every export takes the program's one road, in-process
// with the shipped plug-ins: working copy, stamp, content, checks, name,
// writer (core/ProfileFileRoad.h).

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/ProfileFileRoad.h"
#include "core/ProfileOpening.h"
#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "tests/support/ModelProgram.h"
#include "tests/support/ProfileGenerator.h"

#include "platform/ResourceModule.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

using namespace ModelProgram;
using namespace ProfileGen;

namespace {

// Fewer projects where every allocation is watched.
constexpr int kCases = kWatchedAllocations ? 40 : 150;
constexpr std::mt19937::result_type kSeed = kPropertySeed;

// The time every export stamps.
const QDateTime kStampTime(QDate(2027, 3, 4), QTime(5, 6, 7));

// Errors the check still reports on an information member that the profile
// file leaves out for want of DATA text: its DATATYPE omitted (40011), of a
// type unknown, too wide or not in the part (40018 to 40020) or not the one
// the member asks for (40028), its DATA's form (40030). A file without the
// member cannot show them. (A required member without data gets 40089 from
// the file as well: the file lacks it.)
const QList<qint32> kLeftOutMemberErrors = {40011, 40018, 40019, 40020, 40028, 40030};

// Whether the error stands on an information member the file leaves out:
// one whose DATA has no text, at the error's row of an information part of
// the error's part label in a section of its section label.
bool IsOnLeftOutInfoMember(CMSF_Profile_ProfileData& project, const _ST_KVD_CHECK_MESSAGE& error)
{
    if (!kLeftOutMemberErrors.contains(error.nMessageId) || error.nRow < 0)
        return false;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(project.m_arrSections.List())) {
        if (!pSection || pSection->m_strLabel != error.strSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            // A replacement part is judged as the device information it stands for.
            const bool bReplacement = pPart && pPart->m_dwPartType == PARTTYPE_DEVICE_INFO_REPLACE;
            if (!pPart || pPart->m_strLabel != error.strPart || !(bReplacement || IsInfoPartType(pPart->m_dwPartType)))
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            const CMSF_Profile_ElemInfo* pElem = error.nRow < elems.size() ? elems[error.nRow] : nullptr;
            const CMSF_Profile_ItemInfo* pData = pElem ? GetColumnItem(*pElem, ITEMTYPE_DATA) : nullptr;
            if (pElem && (bReplacement ? !pData || pData->GetValueText().isEmpty() : IsLeftOutInfoMember(*pElem)))
                return true;
        }
    }
    return false;
}

const ST_MODEL* const kModels[] = {&kTsn, &kField, &kTsnExtension, &kVortan};

QList<const _ST_KVD_CHECK_MESSAGE*> Errors(const CCheckMessageArray& messages)
{
    QList<const _ST_KVD_CHECK_MESSAGE*> errors;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            errors.append(&message);
    }
    return errors;
}

QString Lines(const QList<const _ST_KVD_CHECK_MESSAGE*>& errors)
{
    QString text;
    for (const _ST_KVD_CHECK_MESSAGE* pError : errors)
        text += QStringLiteral("  %1 %2\n").arg(pError->nMessageId).arg(pError->strText);
    return text;
}

// Plants one case into the base.
using Planter = std::function<void(Project&)>;

Part* InfoPart(Project& project, quint32 sectionType, quint32 partType)
{
    return project.FindPart(sectionType, partType);
}

Item ItemOf(quint32 type, std::initializer_list<QString> values, quint32 element = ProfileInnerConst::DATAKIND_ITEM);

// A member beside the information member of the label, whose label differs
// from it only in letter case: a copy of it holding the data.
void Twin(Project& project, quint32 sectionType, quint32 partType, const QString& label, const QString& twinLabel,
          const QString& data)
{
    Part* pPart = project.FindPart(sectionType, partType);
    for (const Member& member : std::as_const(pPart->members)) {
        if (member.strLabel != label)
            continue;
        Member twin = member;
        twin.strLabel = twinLabel;
        twin.items.removeIf([](const Item& item) {
            return item.dwType == ITEMTYPE_DATA || item.dwType == ITEMTYPE_LABEL2 || item.dwType == ITEMTYPE_NAME;
        });
        twin.items.prepend(ItemOf(ITEMTYPE_NAME, {twinLabel}));
        twin.items.append(ItemOf(ITEMTYPE_DATA, {data}));
        pPart->members.append(twin);
        return;
    }
}

// A copy of the information member of the label, labelled twinLabel and
// with DATA of the values, placed just before it.
void TwinBefore(Project& project, quint32 sectionType, quint32 partType, const QString& label, const QString& twinLabel,
                const QList<Value>& data)
{
    Part* pPart = project.FindPart(sectionType, partType);
    for (qsizetype at = 0; at < pPart->members.size(); ++at) {
        if (pPart->members[at].strLabel != label)
            continue;
        Member twin = pPart->members[at];
        twin.strLabel = twinLabel;
        for (Item& item : twin.items) {
            if (item.dwType == ITEMTYPE_DATA)
                item.values = data;
        }
        pPart->members.insert(at, twin);
        return;
    }
}

// The DATA values of the information member of the label.
void SetData(Project& project, quint32 sectionType, quint32 partType, const QString& label, const QList<Value>& data,
             bool bSelfClosed = false)
{
    for (Member& member : project.FindPart(sectionType, partType)->members) {
        if (member.strLabel != label)
            continue;
        for (Item& item : member.items) {
            if (item.dwType == ITEMTYPE_DATA) {
                item.values = data;
                item.bSelfClosed = bSelfClosed;
            }
        }
    }
}

// A second interface information part, a copy of the first, whose
// CommIFTypeID has empty DATA.
void SecondCommIfInfo(Project& project, bool bSelfClosed)
{
    Section& commIf = *project.FindSection(SECTIONTYPE_COMM_IF);
    Part second = *project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
    second.strLabel = QStringLiteral("CI2");
    commIf.parts.insert(1, second);
    for (Member& member : commIf.parts[1].members) {
        for (Item& item : member.items) {
            if (member.strLabel == QLatin1String("CommIFTypeID") && item.dwType == ITEMTYPE_DATA) {
                item.bSelfClosed = bSelfClosed;
                item.values = bSelfClosed ? QList<Value>() : QList<Value>{{ProfileInnerConst::DATAKIND_ITEM, QString()}};
            }
        }
    }
}

Member Info(const QString& label, const QString& data)
{
    return InfoMember(label, QStringLiteral("STRING(52)"), data);
}

Item ItemOf(quint32 type, std::initializer_list<QString> values, quint32 element)
{
    Item item;
    item.dwType = type;
    for (const QString& value : values)
        item.values.append({element, value});
    return item;
}

Section& SectionOf(Project& project, quint32 type)
{
    return *project.FindSection(type);
}

Part PartOf(quint32 type, const QString& label, QList<Member> members)
{
    Part part;
    part.dwType = type;
    part.strLabel = label;
    part.members = std::move(members);
    return part;
}

Member MemberOf(const QString& label, QList<Item> items)
{
    Member member;
    member.strLabel = label;
    member.items = std::move(items);
    return member;
}

Part CommIfParameters(const QString& assignForm)
{
    Item assign;
    assign.dwType = ITEMTYPE_ASSIGN;
    if (assignForm == QLatin1String("<assign/>"))
        assign.bSelfClosed = true;
    else
        assign.values = {{ProfileInnerConst::DATAKIND_ITEM, QString()}};
    return PartOf(PARTTYPE_COMM_IF_PARAMETER, "CP",
                  {MemberOf("cp", {ItemOf(ITEMTYPE_NAME, {"n"}), ItemOf(ITEMTYPE_DATATYPE, {"UINT16"}),
                                   ItemOf(ITEMTYPE_ACCESS, {"RW"}), assign})});
}

Member MethodMember(const QString& label, const QString& target, const QString& writeData)
{
    return MemberOf(label, {ItemOf(ITEMTYPE_NAME, {"n"}), ItemOf(ITEMTYPE_TARGET, {target}),
                            ItemOf(ITEMTYPE_METHOD_TYPE, {"PARAMETER"}), ItemOf(ITEMTYPE_WRITE_REGISTER, {"RWw0"}),
                            ItemOf(ITEMTYPE_WRITE_DATA, {writeData}),
                            ItemOf(ITEMTYPE_WRITE_DATATYPE, {writeData.startsWith(u'$') ? "STRING(8)" : "WORD"})});
}

Part BlockParameters(const QString& label, const QString& member, QList<Item> extra = {})
{
    QList<Item> items = {ItemOf(ITEMTYPE_NAME, {"n"}), ItemOf(ITEMTYPE_DATATYPE, {"UINT16"}),
                         ItemOf(ITEMTYPE_ACCESS, {"RW"})};
    items += extra;
    return PartOf(PARTTYPE_BLOCK_PARAMETER, label, {MemberOf(member, items)});
}

// Projects whose file holds less than the project, or reads another member
// than the project's first of a label: members without data beside a case
// twin, empty values before text, empty items, parts and items the file
// leaves out, references into them, labels of the program's own prefix.
const std::vector<std::pair<const char*, Planter>>& NamedCases()
{
    using ProfileInnerConst::DATAKIND_ENUMREF;
    using ProfileInnerConst::DATAKIND_ITEM;
    static const std::vector<std::pair<const char*, Planter>> cases = {
        {"MODTIME with DATA <enumRefItem/> before ModTime",
         [](Project& p) {
             TwinBefore(p, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ModTime", "MODTIME", {{DATAKIND_ENUMREF, QString()}});
         }},
        {"MODTIME with DATA <item/> before ModTime",
         [](Project& p) {
             TwinBefore(p, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ModTime", "MODTIME", {{DATAKIND_ITEM, QString()}});
         }},
        {"a DEVICE section Device2 whose VendorCode is xyz",
         [](Project& p) {
             Section device = *p.FindSection(SECTIONTYPE_DEVICE);
             device.strLabel = QStringLiteral("Device2");
             for (Part& part : device.parts) {
                 for (Member& member : part.members) {
                     for (Item& item : member.items) {
                         if (part.dwType == PARTTYPE_DEVICE_INFO && member.strLabel == QLatin1String("VendorCode")
                             && item.dwType == ITEMTYPE_DATA)
                             item.values = {{DATAKIND_ITEM, QStringLiteral("xyz")}};
                     }
                 }
             }
             const Section* pFirst = p.FindSection(SECTIONTYPE_DEVICE);
             p.sections.insert(pFirst - p.sections.constData() + 1, device);
         }},
        {"a second interface information CI2 with CommIFTypeID DATA <item/>",
         [](Project& p) { SecondCommIfInfo(p, false); }},
        {"a second interface information CI2 with CommIFTypeID DATA <data/>",
         [](Project& p) { SecondCommIfInfo(p, true); }},
        {"a replacement part: the device information with DeviceModel DM9 and a member without DATA of type FOO",
         [](Project& p) {
             Part replacement = *p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
             replacement.dwType = PARTTYPE_DEVICE_INFO_REPLACE;
             replacement.strLabel = QStringLiteral("Replace1");
             for (Member& member : replacement.members) {
                 for (Item& item : member.items) {
                     if (member.strLabel == QLatin1String("DeviceModel") && item.dwType == ITEMTYPE_DATA)
                         item.values = {{DATAKIND_ITEM, QStringLiteral("DM9")}};
                 }
             }
             replacement.members.append(InfoMember(QStringLiteral("Extra"), QStringLiteral("FOO"), QString()));
             p.FindSection(SECTIONTYPE_DEVICE)->parts.append(replacement);
         }},
        {"two replacement parts beside a CommIFTypeID value Foo, which no device model serves",
         [](Project& p) {
             for (const char* label : {"Replace1", "Replace2"}) {
                 Part replacement = *p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
                 replacement.dwType = PARTTYPE_DEVICE_INFO_REPLACE;
                 replacement.strLabel = QLatin1String(label);
                 p.FindSection(SECTIONTYPE_DEVICE)->parts.append(replacement);
             }
             for (Member& m : InfoPart(p, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO)->members) {
                 for (Item& item : m.items) {
                     if (m.strLabel == QLatin1String("CommIFTypeID") && item.dwType == ITEMTYPE_DATA)
                         item.values.append({DATAKIND_ITEM, QStringLiteral("Foo")});
                 }
             }
         }},
        {"DeviceModel DATA <item/><item>DM2</item>",
         [](Project& p) {
             SetData(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "DeviceModel",
                     {{DATAKIND_ITEM, QString()}, {DATAKIND_ITEM, QStringLiteral("DM2")}});
         }},
        {"DeviceModel empty beside devicemodel = DM3",
         [](Project& p) {
             Twin(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "DeviceModel", "devicemodel", "DM3");
             SetData(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "DeviceModel", {{DATAKIND_ITEM, QString()}});
         }},
        {"empty DedicatedToolFlg beside DedicatedToolflg = 1",
         [](Project& p) { Twin(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "DedicatedToolFlg", "DedicatedToolflg", "1"); }},
        {"empty EXTExtensionIFTypeID beside a case twin",
         [](Project& p) {
             Twin(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "EXTExtensionIFTypeID", "EXTExtensionIFTypeId", "VortanIETSN");
         }},
        {"empty EXTExtensionMax beside a case twin",
         [](Project& p) { Twin(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "EXTExtensionMax", "EXTExtensionmax", "1"); }},
        {"<assign/> on a COMM_IF_PARAMETER member",
         [](Project& p) { SectionOf(p, SECTIONTYPE_COMM_IF).parts.append(CommIfParameters("<assign/>")); }},
        {"<assign><item/></assign> on a COMM_IF_PARAMETER member",
         [](Project& p) { SectionOf(p, SECTIONTYPE_COMM_IF).parts.append(CommIfParameters("<assign><item/></assign>")); }},
        {"reference into an information member without DATA",
         [](Project& p) {
             Part* pInfo = InfoPart(p, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
             Member note = Info("ExtraNote", QString());
             note.items[0].values = {{ProfileInnerConst::DATAKIND_ITEM, QStringLiteral("Note")}};
             note.items.append(ItemOf(ITEMTYPE_DATA, {QString()}));
             pInfo->members.append(note);
             const QString info = pInfo->strLabel;
             Section& commIf = SectionOf(p, SECTIONTYPE_COMM_IF);
             commIf.parts.append(CommIfParameters("<assign><item/></assign>"));
             commIf.parts.last().members[0].items.last().values = {{ProfileInnerConst::DATAKIND_ITEM, "0x20"}};
             commIf.parts.append(PartOf(PARTTYPE_METHOD, "Methods",
                                        {MethodMember("m", "CP.cp", "$(" + info + ".ExtraNote.NAME)")}));
         }},
        {"wildcard BP.* into a BLOCK_PARAMETER part in a COMM_IF section",
         [](Project& p) {
             Section& commIf = SectionOf(p, SECTIONTYPE_COMM_IF);
             commIf.parts.append(BlockParameters("BP", "bp"));
             commIf.parts.append(PartOf(PARTTYPE_METHOD, "Methods", {MethodMember("m", "BP.*", "0x1")}));
         }},
        {"ObjectDictionaryFileName DATA <item/> then Maker",
         [](Project& p) {
             Part* pInfo = InfoPart(p, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
             Member member = Info("ObjectDictionaryFileName", QString());
             member.items.append(ItemOf(ITEMTYPE_DATA, {QString(), "Maker"}));
             for (Member& m : pInfo->members) {
                 if (m.strLabel == member.strLabel) {
                     m = member;
                     return;
                 }
             }
             pInfo->members.append(member);
         }},
        {"VendorName DATA <item/> then Maker",
         [](Project& p) {
             for (Member& m : InfoPart(p, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO)->members) {
                 for (Item& item : m.items) {
                     if (m.strLabel == QLatin1String("VendorName") && item.dwType == ITEMTYPE_DATA)
                         item.values = {{ProfileInnerConst::DATAKIND_ITEM, QString()},
                                        {ProfileInnerConst::DATAKIND_ITEM, "Maker"}};
                 }
             }
         }},
        {"CommIFTypeID DATA <item/> then the type",
         [](Project& p) {
             for (Member& m : InfoPart(p, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO)->members) {
                 for (Item& item : m.items) {
                     if (m.strLabel == QLatin1String("CommIFTypeID") && item.dwType == ITEMTYPE_DATA)
                         item.values.prepend({ProfileInnerConst::DATAKIND_ITEM, QString()});
                 }
             }
         }},
        {"CommIFTypeID DATA the type then Foo, which no device model serves",
         [](Project& p) {
             for (Member& m : InfoPart(p, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO)->members) {
                 for (Item& item : m.items) {
                     if (m.strLabel == QLatin1String("CommIFTypeID") && item.dwType == ITEMTYPE_DATA)
                         item.values.append({ProfileInnerConst::DATAKIND_ITEM, QStringLiteral("Foo")});
                 }
             }
         }},
        {"QORD_P_ label on a METHOD member in a BLOCK section",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(PartOf(PARTTYPE_METHOD, "BM", {MethodMember("QORD_P_m", "X.y", "0x1")}));
         }},
        {"QORD_P_ label on a SELECT member",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(
                 PartOf(PARTTYPE_SELECT, "Sel", {MemberOf("QORD_P_s", {ItemOf(ITEMTYPE_NAME, {"n"})})}));
         }},
        {"QORD_P_ label on a STRUCT member in the DEVICE section",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_DEVICE).parts.append(PartOf(
                 PARTTYPE_STRUCT, "St",
                 {MemberOf("QORD_P_s", {ItemOf(ITEMTYPE_DATATYPE, {"WORD"}), ItemOf(ITEMTYPE_OFFSET, {"0.0"})})}));
         }},
        {"QORD_P_ label on an information member in a BLOCK section",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(PartOf(PARTTYPE_DEVICE_INFO, "DI", {Info("QORD_P_i", "1")}));
         }},
        {"QORD_P_ label on a METHOD member in the FILE section",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_FILE).parts.append(PartOf(PARTTYPE_METHOD, "FM", {MethodMember("QORD_P_m", "X.y", "0x1")}));
         }},
        {"a label twice, once on an information member without DATA",
         [](Project& p) {
             Part* pInfo = InfoPart(p, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
             Member copy = pInfo->members[0];
             copy.items.removeIf([](const Item& item) { return item.dwType == ITEMTYPE_DATA; });
             copy.items.append(ItemOf(ITEMTYPE_DATA, {QString()}));
             pInfo->members.append(copy);
         }},
        {"an information part whose members all lack DATA",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_FILE).parts.append(PartOf(PARTTYPE_FILE_INFO, "MoreInfo", {Info("Note", QString())}));
         }},
        {"empty ACCESS in BLOCK_INPUT",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(PartOf(
                 PARTTYPE_BLOCK_INPUT, "BI",
                 {MemberOf("bi", {ItemOf(ITEMTYPE_NAME, {"n"}), ItemOf(ITEMTYPE_DATATYPE, {"UINT16"}),
                                  ItemOf(ITEMTYPE_ACCESS, {QString()})})}));
         }},
        {"empty DEFAULT",
         [](Project& p) { SectionOf(p, SECTIONTYPE_BLOCK).parts.append(BlockParameters("BP", "bp", {ItemOf(ITEMTYPE_DEFAULT, {QString()})})); }},
        {"empty enumeration RANGE",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(
                 BlockParameters("BP", "bp", {ItemOf(ITEMTYPE_RANGE, {QString()}, ProfileInnerConst::DATAKIND_ENUMREF)}));
         }},
        {"empty ARGUMENT",
         [](Project& p) {
             SectionOf(p, SECTIONTYPE_BLOCK).parts.append(PartOf(
                 PARTTYPE_BLOCK_COMMAND, "BC", {MemberOf("bc", {ItemOf(ITEMTYPE_NAME, {"n"}), ItemOf(ITEMTYPE_ARGUMENT, {QString()})})}));
         }},
        {"empty RESULT",
         [](Project& p) {
             Section& block = SectionOf(p, SECTIONTYPE_BLOCK);
             block.parts.append(BlockParameters("BP", "bp"));
             Part condition = PartOf(PARTTYPE_CONDITION, "Cond", {});
             condition.nConditionNumber = 1;
             condition.nResultNumber = 1;
             Member variable;
             variable.bConditionVariable = true;
             variable.items = {ItemOf(ITEMTYPE_CONDITIONXVARIABLE, {"BP.bp.VALUE"})};
             variable.items[0].nIndex = 1;
             Member row;
             row.items = {ItemOf(ITEMTYPE_CONDITIONX, {"DEFAULT"}), ItemOf(ITEMTYPE_RESULTX, {QString()})};
             row.items[0].nIndex = 1;
             row.items[1].nIndex = 1;
             condition.members = {variable, row};
             block.parts.append(condition);
         }},
    };
    return cases;
}

// ---- what the file holds of the project, member for member

// The date stamps the export sets: compared through OwnView, not here.
bool IsStampMember(const CMSF_Profile_PartInfo& part, const CMSF_Profile_ElemInfo& elem)
{
    static const char* const kStamps[] = {"CreateDate", "CreateTime", "ModDate", "ModTime"};
    return part.m_dwPartType == PARTTYPE_FILE_INFO
        && std::any_of(std::begin(kStamps), std::end(kStamps), [&](const char* label) {
               return elem.m_strLabel.compare(QLatin1String(label), Qt::CaseInsensitive) == 0;
           });
}

bool IsInfoPart(quint32 partType)
{
    return partType == PARTTYPE_FILE_INFO || partType == PARTTYPE_DEVICE_INFO || partType == PARTTYPE_BLOCK_INFO
        || partType == PARTTYPE_COMM_IF_INFO;
}

// The columns a member of the part, held as a part of partType, goes out
// with: the columns a user sees in such a part's grid but the label (the
// member's attribute) and REMARK (a working note); in a CONDITION part the
// numbered ones the part counts, its first row being the variable row.
QList<quint32> FileColumns(quint32 partType, const CMSF_Profile_PartInfo& part, bool bFirstRow)
{
    if (partType != PARTTYPE_CONDITION) {
        QList<quint32> columns;
        for (const quint32 column : GetMemberColumns(partType)) {
            if (column != ITEMTYPE_LABEL && column != ITEMTYPE_REMARK)
                columns.append(column);
        }
        return columns;
    }
    const quint32 most = ITEMTYPE_CONDITION_BASE - ITEMTYPE_CONDITIONVAR_BASE;
    QList<quint32> columns;
    for (quint32 n = 1; n <= std::min(part.m_dwConditionNumber, most); ++n)
        columns.append((bFirstRow ? ITEMTYPE_CONDITIONVAR_BASE : ITEMTYPE_CONDITION_BASE) + n);
    for (quint32 n = 1; !bFirstRow && n <= std::min(part.m_dwResultNumber, most); ++n)
        columns.append(ITEMTYPE_RESULT_BASE + n);
    return columns;
}

// The texts of the item's values that have text, quoted.
QStringList Texts(const CMSF_Profile_ItemInfo* pItem)
{
    QStringList texts;
    for (const auto& value : pItem ? pItem->m_arrData : QList<_ST_MSF_PROFILE_DATAINFO>()) {
        if (!value.strText.isEmpty())
            texts.append(u'"' + value.strText + u'"');
    }
    return texts;
}

// One line for the section, each part, each member and each column with
// text. Of the project as read (bProject), what its profile file is to
// hold: the parts of the types the file holds in the section, grouped by
// type in the file's order, the information members whose DATA has text,
// the texts of the columns; with pDeviceInfo, that replacement part in
// place of the section's device information. Of a file read back, all it
// holds as it holds it.
void AddSectionLines(CMSF_Profile_SectionInfo& section, const std::vector<quint32>& partTypes, bool bProject,
                     QStringList& lines, CMSF_Profile_PartInfo* pDeviceInfo = nullptr)
{
    lines.append(QStringLiteral("section %1 \"%2\"").arg(section.m_dwSectionType).arg(section.m_strLabel));
    // Each part with the type the file holds it as.
    QList<std::pair<quint32, CMSF_Profile_PartInfo*>> parts;
    if (bProject) {
        for (const quint32 partType : partTypes) {
            if (pDeviceInfo && partType == PARTTYPE_DEVICE_INFO) {
                parts.append({partType, pDeviceInfo});
                continue;
            }
            for (CMSF_Profile_PartInfo* pPart : std::as_const(section.m_arrParts.List())) {
                if (pPart->m_dwPartType == partType)
                    parts.append({partType, pPart});
            }
        }
    } else {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(section.m_arrParts.List()))
            parts.append({pPart->m_dwPartType, pPart});
    }
    for (const auto& [partType, pPart] : std::as_const(parts)) {
        lines.append(QStringLiteral("  part %1 \"%2\"").arg(partType).arg(pPart->m_strLabel));
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        const bool bCondition = partType == PARTTYPE_CONDITION;
        const bool bInfo = IsInfoPart(partType);
        for (qsizetype row = 0; row < elems.size(); ++row) {
            CMSF_Profile_ElemInfo& elem = *elems[row];
            if (IsStampMember(*pPart, elem)
                || (bProject && bInfo && Texts(GetColumnItem(elem, ITEMTYPE_DATA)).isEmpty()))
                continue;
            lines.append(bCondition ? QStringLiteral("    row") : QStringLiteral("    member \"%1\"").arg(elem.m_strLabel));
            const QList<quint32> columns = FileColumns(partType, *pPart, row == 0);
            for (const quint32 column : columns) {
                const QStringList texts = Texts(GetColumnItem(elem, column));
                if (!texts.isEmpty())
                    lines.append(QStringLiteral("      %1 %2").arg(QLatin1String(GetItemElemName(column)), texts.join(u' ')));
            }
            if (bProject)
                continue;
            // The file holds no item beside its columns.
            for (const CMSF_Profile_ItemInfo* pItem : std::as_const(elem.m_arrItems)) {
                if (pItem && (!columns.contains(pItem->m_dwItemType) || GetColumnItem(elem, pItem->m_dwItemType) != pItem))
                    lines.append(QStringLiteral("      item %1 beside the columns").arg(pItem->m_dwItemType));
            }
        }
    }
}

// With pDeviceInfo, what the file of that replacement part is to hold: the
// part as the first DEVICE section's device information.
QStringList ProjectFileLines(CMSF_Profile_ProfileData& project, CMSF_Profile_PartInfo* pDeviceInfo = nullptr)
{
    QStringList lines;
    for (const ST_FILE_SECTION& held : FileSections()) {
        for (CMSF_Profile_SectionInfo* pSection : std::as_const(project.m_arrSections.List())) {
            if (pSection->m_dwSectionType != held.dwSectionType)
                continue;
            AddSectionLines(*pSection, held.partTypes, true, lines,
                            held.dwSectionType == SECTIONTYPE_DEVICE ? pDeviceInfo : nullptr);
            if (held.dwSectionType == SECTIONTYPE_DEVICE)
                pDeviceInfo = nullptr;
        }
    }
    return lines;
}

QStringList FileLines(CMSF_Profile_ProfileData& file)
{
    QStringList lines;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(file.m_arrSections.List()))
        AddSectionLines(*pSection, {}, false, lines);
    return lines;
}

// Where the file written of the project differs from what the project
// holds for it: the lines around the first difference; empty where none.
QString MemberForMember(CMSF_Profile_ProfileData& project, const QString& path, int kind,
                        CMSF_Profile_PartInfo* pDeviceInfo = nullptr)
{
    QStringList found;
    try {
        CMSF_Profile_ProfileData file(path, quint32(kind));
        found = FileLines(file);
    } catch (...) {
        return QStringLiteral("  the file cannot be read\n");
    }
    const QStringList expected = ProjectFileLines(project, pDeviceInfo);
    qsizetype at = 0;
    while (at < expected.size() && at < found.size() && expected[at] == found[at])
        ++at;
    if (at == expected.size() && at == found.size())
        return QString();
    const qsizetype from = std::max<qsizetype>(0, at - 3);
    return QStringLiteral("  the project holds:\n  %1\n  the file:\n  %2\n")
        .arg(expected.mid(from, at - from + 2).join(QStringLiteral("\n  ")),
             found.mid(from, at - from + 2).join(QStringLiteral("\n  ")));
}

// A failure of the property, with the smallest project that shows it.
struct ST_FAILURE {
    int nCount = 0;
    QString strExample;
    qsizetype nSize = 0;
};

class ExportOwnCheckPropertyTest : public ::testing::TestWithParam<int>
{
protected:
    const ST_MODEL& Model() const { return *kModels[GetParam()]; }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = LoadModel(m_dir.path(), Model());
        m_base = BaseProject(Model());
    }

    void TearDown() override
    {
        UnloadModel(m_pUtility);
        SetCurrentStringTable(nullptr);
    }

    // F7 in the window: the road's check, every replacement part judged as
    // the device information it stands for.
    CCheckMessageArray WindowCheck(CMSF_Profile_ProfileData& profile)
    {
        return CheckAsF7(*m_pUtility, profile, kStampTime);
    }

    // The export of the batch, with its check or without, into folder.
    int Export(CMSF_Profile_ProfileData& project, const QString& folder, bool bCheck,
               ST_PROFILE_FILE_ROAD_RESULT& result)
    {
        return ExportToFolder(*m_pUtility, project, folder, bCheck, result, kStampTime);
    }

    // The written file as File > Open takes it (schema, profile type,
    // interface types); null, with why, where the open refuses it.
    std::unique_ptr<CMSF_Profile_ProfileData> OpenFile(const QString& path, QString& refusal)
    {
        ST_PROFILE_OPENING opening = OpenProfile(*m_pUtility, path);
        if (opening.nResult != PROFILE_OPENED)
            refusal = QStringLiteral("  the open's result %1 %2\n").arg(opening.nResult).arg(opening.strReason);
        return std::move(opening.pProfile);
    }

    // What the written file says of itself: the errors of its own check, the
    // name it proposes, and where its date stamps miss the export's time.
    struct ST_OWN_VIEW {
        bool bOpens = false;
        QString strRefusal;
        QString strErrors;
        bool bPasses = false;
        QString strName;
        QString strStampMissed;
    };

    ST_OWN_VIEW OwnView(const QString& path)
    {
        ST_OWN_VIEW view;
        std::unique_ptr<CMSF_Profile_ProfileData> pFile = OpenFile(path, view.strRefusal);
        if (!pFile)
            return view;
        view.bOpens = true;
        const CCheckMessageArray messages = WindowCheck(*pFile);
        const QList<const _ST_KVD_CHECK_MESSAGE*> errors = Errors(messages);
        view.bPasses = errors.isEmpty();
        view.strErrors = Lines(errors);
        if (!m_pUtility->MakeDefaultFileName(pFile.get(), &view.strName))
            view.strName.clear();
        // Each date stamp the header reads in the file, the first of its
        // label in any FILE section, holds the export's time, up to the
        // first the file lacks, where stamping stops.
        CMSF_Profile_SectionArray sections;
        pFile->Get(SECTIONTYPE_FILE, sections);
        CMSF_Profile_PartArray parts;
        for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
            CMSF_Profile_PartArray held;
            pSection->Get(PARTTYPE_FILE_INFO, held);
            parts += held;
        }
        const auto firstOfLabel = [&parts](const char* label) -> CMSF_Profile_ElemInfo* {
            for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
                if (CMSF_Profile_ElemInfo* pElem = FindProfileFileElem(pPart, QLatin1String(label)))
                    return pElem;
            }
            return nullptr;
        };
        for (const auto& [label, bDate] : {std::pair{"CreateDate", true}, std::pair{"CreateTime", false},
                                           std::pair{"ModDate", true}, std::pair{"ModTime", false}}) {
            CMSF_Profile_ElemInfo* pElem = firstOfLabel(label);
            if (!pElem)
                break;
            const CMSF_Profile_ItemInfo* pData = pElem->FindItem(ITEMTYPE_DATA, 0);
            const QString stamp = kStampTime.toString(bDate ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("HH:mm:ss"));
            const QString value = pData ? pData->GetValueText() : QString();
            if (value != stamp)
                view.strStampMissed += QStringLiteral("  %1 = \"%2\", not %3\n").arg(pElem->m_strLabel, value, stamp);
        }
        return view;
    }

    // Exports the project through the export's road, with its check and
    // without, and checks the files it writes; records where the property
    // fails. Returns whether the case reached a step the property asserts:
    // the export's check or the file written without a check passed.
    bool Try(const Project& project, const QString& trace)
    {
        const QString projectPath = m_dir.path() + "/case.kvdproj";
        const QString text = ToXml(project);
        {
            QFile file(projectPath);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }
        std::unique_ptr<CMSF_Profile_ProfileData> pProject;
        try {
            pProject = std::make_unique<CMSF_Profile_ProfileData>(projectPath, Model().kind);
        } catch (...) {
            ADD_FAILURE() << "the generated project does not open\n" << trace.toStdString();
            return false;
        }

        // Export: the check on the road, and the file written where it passes.
        const QString exportFolder = Folder(QStringLiteral("export"));
        ST_PROFILE_FILE_ROAD_RESULT exported;
        const int result = Export(*pProject, exportFolder, true, exported);
        EXPECT_NE(result, ROAD_NOT_RUN) << trace.toStdString();
        QList<const _ST_KVD_CHECK_MESSAGE*> exportErrors = Errors(exported.messages);
        const bool bExportPasses = result != ROAD_REFUSED && result != ROAD_NOT_RUN;
        if (result == ROAD_WRITTEN) {
            const ST_OWN_VIEW view = OwnView(exported.paths.value(0));
            if (!view.bOpens)
                Record(QStringLiteral("export passes, File > Open refuses the file"), true, view.strRefusal, trace);
            else if (!view.bPasses)
                Record(QStringLiteral("export passes, file fails its own check"), true, view.strErrors, trace);
        } else if (result == ROAD_NOT_WRITTEN) {
            Record(QStringLiteral("export passes, nothing written"), true, {}, trace);
        }

        // Export Without Check: the file as the road writes it, judged alone.
        const QString uncheckedFolder = Folder(QStringLiteral("unchecked"));
        ST_PROFILE_FILE_ROAD_RESULT unchecked;
        bool bFilePasses = false;
        if (Export(*pProject, uncheckedFolder, false, unchecked) == ROAD_WRITTEN) {
            const ST_OWN_VIEW view = OwnView(unchecked.paths.value(0));
            bFilePasses = view.bOpens && view.bPasses;
            const QString differs = MemberForMember(*pProject, unchecked.paths.value(0), Model().kind);
            if (!differs.isEmpty())
                Record(QStringLiteral("the file does not hold what the project holds"), true, differs, trace);
            if (view.bOpens && view.strName != unchecked.strName)
                Record(QStringLiteral("the proposed name is not the file's"), true,
                       QStringLiteral("  proposed %1, the file's %2\n").arg(unchecked.strName, view.strName), trace);
            if (!view.strStampMissed.isEmpty())
                Record(QStringLiteral("a date stamp the file holds missed"), true, view.strStampMissed, trace);
        }
        exportErrors.removeIf(
            [&](const _ST_KVD_CHECK_MESSAGE* pError) { return IsOnLeftOutInfoMember(*pProject, *pError); });
        if (bFilePasses && !exportErrors.isEmpty())
            Record(QStringLiteral("file passes, export refused %1").arg(exportErrors[0]->nMessageId), true,
                   Lines(exportErrors), trace);

        // F7: without replacement parts the window's working copy is the
        // export's, and so is its verdict.
        if (!HasReplacementPart(*pProject)) {
            const QList<const _ST_KVD_CHECK_MESSAGE*> windowErrors = Errors(WindowCheck(*pProject));
            if (windowErrors.isEmpty() != Errors(exported.messages).isEmpty())
                Record(QStringLiteral("F7 and the export's check differ"), true,
                       QStringLiteral("F7:\n") + Lines(windowErrors) + QStringLiteral("export:\n")
                           + Lines(Errors(exported.messages)),
                       trace);
        }
        TryReplacementParts(*pProject, trace);
        m_nExported += bExportPasses ? 1 : 0;
        m_nFilesPassing += bFilePasses ? 1 : 0;
        return bExportPasses || bFilePasses;
    }

    // Export Replacement Parts, every part chosen: the road's check of the
    // files, one part as the device information in each, passes exactly
    // where every file written opens and passes its own check, but for the
    // errors on information members the files leave out; and each file
    // holds what the project holds, member for member, with its part as
    // the device information.
    void TryReplacementParts(CMSF_Profile_ProfileData& project, const QString& trace)
    {
        CMSF_Profile_SectionArray devices;
        project.Get(SECTIONTYPE_DEVICE, devices);
        QList<int> choice;
        CMSF_Profile_PartArray replacements;
        for (CMSF_Profile_PartInfo* pPart : devices.first()->m_arrParts) {
            if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO_REPLACE) {
                choice.append(int(choice.size()));
                replacements.append(pPart);
            }
        }
        if (choice.isEmpty())
            return;
        // The road's own check of every file, each finding shared by the
        // files said once; every file written, errors or not, to be judged.
        struct CPartSteps : CProfileFileRoadSteps {
            QString folder;
            bool GoOn(const CCheckMessageArray&) override { return true; }
            bool ChoosePaths(const CCommonUtility&, CProfileFileRoad& road, const QString&, bool, const QStringList&,
                             QStringList& paths) override
            {
                for (qsizetype file = 0; file < road.FileCount(); ++file)
                    paths.append(folder + QStringLiteral("/part%1.kvdp").arg(file));
                return true;
            }
        } steps;
        steps.folder = Folder(QStringLiteral("parts"));
        ST_PROFILE_FILE_ROAD_REQUEST request;
        request.nMode = ROAD_EXPORT;
        request.choice = choice;
        request.stampTime = kStampTime;
        ST_PROFILE_FILE_ROAD_RESULT result;
        ASSERT_EQ(DriveProfileFileRoad(*m_pUtility, project, request, steps, result), ROAD_WRITTEN);
        ASSERT_EQ(result.paths.size(), choice.size());
        // The files share every section but the device's: a finding there
        // is one finding, said once however many files repeat it.
        QSet<QString> said;
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(result.messages)) {
            const QString key = QStringLiteral("%1 %2 %3 %4/%5 %6")
                                    .arg(message.nMessageId)
                                    .arg(message.nRow)
                                    .arg(message.nItemType)
                                    .arg(message.strSection, message.strPart, message.strText);
            if (said.contains(key))
                Record(QStringLiteral("replacement parts: a shared finding said twice"), true, key + u'\n', trace);
            said.insert(key);
        }
        QList<const _ST_KVD_CHECK_MESSAGE*> errors = Errors(result.messages);
        bool bEveryFilePasses = true;
        for (qsizetype file = 0; file < result.paths.size(); ++file) {
            const QString part = QStringLiteral("replacement part %1: ").arg(result.partLabels.value(file));
            // The file holds its part as the device information and every
            // other part of the project, member for member.
            CMSF_Profile_PartInfo* pReplacement = replacements.value(file);
            const QString differs = MemberForMember(project, result.paths[file], Model().kind, pReplacement);
            if (!differs.isEmpty())
                Record(QStringLiteral("replacement parts: a file does not hold what the project holds"), true,
                       u' ' + part + u'\n' + differs, trace);
            const ST_OWN_VIEW view = OwnView(result.paths[file]);
            ++m_nPartFiles;
            bEveryFilePasses = bEveryFilePasses && view.bOpens && view.bPasses;
            if (!view.bOpens)
                Record(part + QStringLiteral("check passes, File > Open refuses the file"), errors.isEmpty(),
                       view.strRefusal, trace);
            else if (!view.bPasses)
                Record(part + QStringLiteral("check passes, file fails its own"), errors.isEmpty(),
                       view.strErrors, trace);
        }
        errors.removeIf([&](const _ST_KVD_CHECK_MESSAGE* pError) { return IsOnLeftOutInfoMember(project, *pError); });
        if (bEveryFilePasses && !errors.isEmpty())
            Record(QStringLiteral("replacement parts: every file passes, the check refused %1").arg(errors[0]->nMessageId),
                   true, Lines(errors), trace);
    }

    // An empty folder of the name under the test's own.
    QString Folder(const QString& name) const
    {
        QDir folder(m_dir.path() + u'/' + name);
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
        return folder.path();
    }

    static bool HasReplacementPart(const CMSF_Profile_ProfileData& profile)
    {
        for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO_REPLACE)
                    return true;
            }
        }
        return false;
    }

    // Notes a failure of the property where its premise holds, keeping the
    // example of the fewest words.
    void Record(const QString& failureClass, bool bPremise, const QString& lines, const QString& trace)
    {
        if (!bPremise)
            return;
        ST_FAILURE& failure = m_failures[failureClass];
        ++failure.nCount;
        if (failure.strExample.isEmpty() || trace.size() < failure.nSize) {
            failure.nSize = trace.size();
            failure.strExample = lines + trace;
        }
    }

    QString Failures() const
    {
        QString report;
        for (auto it = m_failures.cbegin(); it != m_failures.cend(); ++it) {
            report += QStringLiteral("%1 (%2 cases), the smallest:\n%3\n")
                          .arg(it.key())
                          .arg(it.value().nCount)
                          .arg(it.value().strExample);
        }
        return report;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    Project m_base;
    QMap<QString, ST_FAILURE> m_failures;
    int m_nExported = 0;      // cases whose project the check passed
    int m_nFilesPassing = 0;  // cases whose file written without a check passed its own
    int m_nPartFiles = 0;     // files of Export Replacement Parts judged
};

}  // namespace

TEST_P(ExportOwnCheckPropertyTest, TheExportPassesExactlyWhereItsFilePassesItsOwnCheck)
{
    // The base itself passes: otherwise no case says anything.
    ASSERT_TRUE(Try(m_base, QStringLiteral("the base project"))) << Failures().toStdString();
    ASSERT_TRUE(m_failures.isEmpty()) << Failures().toStdString();

    for (const auto& [name, plant] : NamedCases()) {
        Project project = m_base;
        plant(project);
        Try(project, QStringLiteral("planted: ") + QLatin1String(name) + u'\n');
    }

    std::mt19937 random(kSeed + GetParam());
    CProfileGenerator generator(random, {});
    int reached = 0;
    m_nExported = 0;
    m_nFilesPassing = 0;
    for (int index = 0; index < kCases; ++index) {
        CaseNotes notes;
        const Project project = generator.Next(m_base, notes);
        QString trace = QStringLiteral("seed %1, case %2; planted: %3; parts (section/part type): %4\n")
                            .arg(kSeed + GetParam())
                            .arg(index)
                            .arg(notes.planted.join(QStringLiteral("; ")), QStringList(notes.partsBySection.values()).join(u' '));
        if (Try(project, trace))
            ++reached;
    }
    QStringList coverage(generator.Coverage().begin(), generator.Coverage().end());
    coverage.sort();
    std::printf("%s: of %d cases %d pass the export's check, %d write a file that passes its own; %d reach either; "
                "%d files of replacement parts judged. Section/part types made: %s\n",
                Model().file, kCases, m_nExported, m_nFilesPassing, reached, m_nPartFiles,
                qPrintable(coverage.join(u' ')));
    EXPECT_TRUE(m_failures.isEmpty()) << Failures().toStdString();
    // Most cases must reach a step the property asserts.
    EXPECT_GT(2 * reached, kCases);
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceModel, ExportOwnCheckPropertyTest, ::testing::Range(0, int(std::size(kModels))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(kModels[info.param]->file);
                             name.chop(3);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });
