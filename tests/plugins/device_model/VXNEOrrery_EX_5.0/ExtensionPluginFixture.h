#pragma once
// The TSN extension-module plug-in as the program meets it: the built
// VXNEOrrery_EX_5.0 library from the program folder, bound by its three
// ordinals, checking profiles built in memory. The profiles are prepared as
// the format check leaves them: every member holds its row and every item
// its value kind.

#include "model/ProfileModel.h"
#include "tests/model/ValueTestProfile.h"
#include "tests/plugins/device_model/DeviceModelFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace ExtensionTest {

using namespace ValueTest;

inline constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/VXNEOrrery_EX_5.0.so";

// One item of a member: its type and values.
struct ST_ITEM {
    quint32 type;
    QStringList values;
    quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM;
};

class CModuleProfile : public DeviceModelTest::CDeviceModelProfile
{
public:
    CMSF_Profile_PartInfo* CommIfPart(const QString& label, quint32 partType)
    {
        return Part(QStringLiteral("CommIf"), SECTIONTYPE_COMM_IF, label, partType);
    }

    static CMSF_Profile_ElemInfo* Member(CMSF_Profile_PartInfo* pPart, const QString& label,
                                         std::initializer_list<ST_ITEM> items)
    {
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label, {});
        for (const ST_ITEM& item : items)
            pElem->AddItem(NewItem(item.type, item.values, item.dataKind));
        return pElem;
    }

    // An information member: its DATATYPE and one DATA value, each left out when null.
    static CMSF_Profile_ElemInfo* Info(CMSF_Profile_PartInfo* pPart, const QString& label, const char* dataType,
                                       const char* data)
    {
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label, {});
        if (dataType)
            pElem->AddItem(NewItem(ITEMTYPE_DATATYPE, {QString::fromUtf8(dataType)}));
        if (data)
            pElem->AddItem(NewItem(ITEMTYPE_DATA, {QString::fromUtf8(data)}));
        return pElem;
    }

    static void Remove(CMSF_Profile_PartInfo* pPart, const QString& label)
    {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        pPart->m_arrElems.removeOne(pElem);
        delete pElem;
    }

    // File, device and communication-interface sections of a sound
    // extension module, about which the plug-in has nothing to say.
    void AddSoundModule()
    {
        m_pFileInfo = Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO);
        Info(m_pFileInfo, "CreateDate", nullptr, "2024/01/02");
        m_pDeviceInfo = Part("Device", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO);
        Info(m_pDeviceInfo, "DeviceModel", "STRING(32)", "EM-1");
        Info(m_pDeviceInfo, "CyclicPDUFlg", "BOOL", "1");
        m_pCommIfInfo = CommIfPart("CommIfInfo", PARTTYPE_COMM_IF_INFO);
        Info(m_pCommIfInfo, "CommIFTypeID", "STRING(32)", "VortanIETSN");
        Info(m_pCommIfInfo, "EXTBasicModuleCommIFTypeID", "STRING(32)", "VortanIETSN");
        Info(m_pCommIfInfo, "EXTNumOccupiedModule", "UINT16", "1");
    }

    // A member of the COMM_IF_INFO part of the sound module.
    CMSF_Profile_ElemInfo* Add(const char* label, const char* dataType, const char* data)
    {
        return Info(m_pCommIfInfo, QString::fromUtf8(label), dataType, data);
    }

    // The word sizes a module with PDO configurations gives.
    void AddPdoWordSizes()
    {
        Add("S_W_DefaultSize", "UINT16", "1");
        Add("R_W_DefaultSize", "UINT16", "1");
        Add("S_W_MaxSize", "UINT16", "2");
        Add("R_W_MaxSize", "UINT16", "2");
    }

    // The word sizes the safety sending function requires.
    void AddSafetyWordSizes()
    {
        for (const char* label : {"S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM", "R_W_DefaultSize_SS"})
            Add(label, "UINT16", "1");
        for (const char* label : {"S_W_MaxSize_SM", "S_W_MaxSize_SS", "R_W_MaxSize_SM", "R_W_MaxSize_SS"})
            Add(label, "UINT16", "2");
    }

    // A complete safety PDO configuration group, in its order.
    void AddSafetyGroup(const char* number)
    {
        const QString n = QString::fromUtf8(number);
        Info(m_pCommIfInfo, "PDOConfigIndex_SS" + n, "WORD", "0x1C10");
        Info(m_pCommIfInfo, "PDOConfigPDOType_SS" + n, "BYTE", "1");
        Info(m_pCommIfInfo, "PDOConfigPossibleMapping_SS" + n, "WORD[4]", "0x6000");
        Info(m_pCommIfInfo, "PDOConfigCommunicationType_SS" + n, "BYTE()", "2");
    }

    CMSF_Profile_PartInfo* m_pFileInfo = nullptr;
    CMSF_Profile_PartInfo* m_pDeviceInfo = nullptr;
    CMSF_Profile_PartInfo* m_pCommIfInfo = nullptr;
};

// "section|part|row|itemType|text" of a message.
inline QString Line(const QString& section, const QString& part, int row, quint32 itemType, const QString& text)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(section, part).arg(row).arg(itemType).arg(text);
}

// A message about a label of a part ("LABEL x is not set ...").
inline QString LabelLine(const QString& section, const QString& part, int row, quint32 itemType, const QString& body)
{
    return Line(section, part, row, itemType,
                QStringLiteral("**Error** %1 section, %2 part: %3").arg(section, part, body));
}

// A message at an item of a member ("[No.n, ITEM item]: ...").
inline QString ItemLine(const QString& section, const QString& part, int row, quint32 itemType, const QString& body)
{
    return Line(section, part, row, itemType,
                QStringLiteral("**Error** %1 section, %2 part, [No.%3, %4 item]: %5")
                    .arg(section, part)
                    .arg(row + 1)
                    .arg(GetItemTypeName(itemType), body));
}

// The same, for the communication-interface information part of CModuleProfile.
inline QString InfoLabelLine(int row, quint32 itemType, const QString& body)
{
    return LabelLine("CommIf", "CommIfInfo", row, itemType, body);
}

inline QString InfoItemLine(int row, quint32 itemType, const QString& body)
{
    return ItemLine("CommIf", "CommIfInfo", row, itemType, body);
}

inline QString Body(const char* pattern, const QString& label)
{
    return QString::fromUtf8(pattern).arg(label);
}

// One case of a table: what it adds to a sound module, and the lines it expects.
struct ST_CASE {
    const char* name;
    void (*build)(CModuleProfile& t);
    QStringList expected;
};

class ExtensionPluginTest : public DeviceModelTest::CPluginLibraryFixture<kPluginPath>
{
protected:
    // The lines of one check of the profile.
    QStringList Check(CModuleProfile& t)
    {
        CCheckMessageArray messages;
        m_pPlugin->CheckProfile(&messages, t.Prepared());
        QStringList lines;
        for (const _ST_KVD_CHECK_MESSAGE& m : std::as_const(messages)) {
            EXPECT_EQ(m.nMessageId, 0);
            EXPECT_EQ(m.nFlags, 0x10000);
            EXPECT_EQ(m.nSeverity, 0);
            EXPECT_TRUE(m.vecArgs.empty() && m.vecTexts.empty());
            lines.append(Line(m.strSection, m.strPart, m.nRow, quint32(m.nItemType), m.strText));
        }
        return lines;
    }

    void RunCases(std::initializer_list<ST_CASE> cases)
    {
        for (const ST_CASE& c : cases) {
            SCOPED_TRACE(c.name);
            CModuleProfile t;
            t.AddSoundModule();
            c.build(t);
            EXPECT_EQ(Check(t), c.expected);
        }
    }
};

}  // namespace ExtensionTest
