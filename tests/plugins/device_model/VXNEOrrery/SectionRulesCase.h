#pragma once
// One case of the section rules: the complete profile with the device
// identity and the communication-interface information every TSN base
// device must state, members set or removed by label, and the plug-in's
// messages in a form that is easy to compare.

#include "tests/plugins/device_model/VXNEOrrery/PluginFixture.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace VXNEOrreryTest {

using ValueTest::CTestProfile;
using ValueTest::NewItem;

class CSectionCase
{
public:
    CSectionCase() : m_profile(QString::fromUtf8(kCompleteProfile), TSN_BASE_KIND)
    {
        m_pDevice = m_profile.FindSection(QStringLiteral("DeviceSection"));
        m_pCommIf = m_profile.FindSection(QStringLiteral("CommIfSection"));
        m_pDeviceInfo = m_pDevice->FindPart(QStringLiteral("DeviceInfo"));
        m_pCommIfInfo = m_pCommIf->FindPart(QStringLiteral("CommIfInfo"));
        // What the information parts of every TSN base device state.
        SetData(m_pDeviceInfo, "ProductID", "0x10");
        SetData(m_pDeviceInfo, "DeviceTypeID", "0x1");
        const std::pair<const char*, const char*> commIf[] = {
            {"ModelCode", "1"}, {"DevModel", "DM1"}, {"IEEE802_1ASFunction", "1"},
            {"ReceiveFunction100M", "1"}, {"RelayFunction100M", "1"}, {"ReceiveFunction1G", "0"},
            {"RelayFunction1G", "0"}, {"MultiCastFunction", "0"}, {"CertificationClass", "A"},
            {"S_B_DefaultSize", "16"}, {"S_W_DefaultSize", "16"}, {"R_B_DefaultSize", "16"},
            {"R_W_DefaultSize", "16"}, {"S_B_MaxSize", "32"}, {"S_W_MaxSize", "32"}, {"R_B_MaxSize", "32"},
            {"R_W_MaxSize", "32"}, {"StsW_Address", "0x100"},
        };
        for (const auto& [label, value] : commIf)
            SetData(m_pCommIfInfo, label, value);
    }

    // The member labelled so (added at the end when missing) with the DATA
    // value; with a data type its DATATYPE is set too.
    static CMSF_Profile_ElemInfo* SetData(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& value,
                                          const QString& dataType = QString())
    {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem)
            pElem = CTestProfile::AddElem(pPart, label, {});
        Set(pElem, ITEMTYPE_DATA, {value});
        if (!dataType.isEmpty())
            Set(pElem, ITEMTYPE_DATATYPE, {dataType});
        return pElem;
    }

    // Sets the member's own item of the type to the values; none removes it.
    static void Set(CMSF_Profile_ElemInfo* pElem, quint32 type, const QStringList& values,
                    quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
    {
        // RemoveItem only unlinks the item.
        CMSF_Profile_ItemInfo* pOld = pElem->FindItem(type, 0);
        pElem->RemoveItem(type);
        delete pOld;
        if (!values.isEmpty())
            pElem->AddItem(NewItem(type, values, dataKind));
    }

    static void Remove(CMSF_Profile_PartInfo* pPart, const QString& label)
    {
        if (CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label)) {
            pPart->m_arrElems.removeOne(pElem);
            delete pElem;
        }
    }

    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                       std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        return CTestProfile::AddElem(pPart, label, items);
    }

    CMSF_Profile_PartInfo* CommIfPart(const QString& label, quint32 type)
    {
        return CTestProfile::AddPart(m_pCommIf, label, type);
    }

    CCheckMessageArray Check(IDeviceModelPlugin* pPlugin)
    {
        PrepareAsFormatCheck(m_profile);
        CCheckMessageArray messages;
        pPlugin->CheckProfile(&messages, &m_profile);
        return messages;
    }

    CMSF_Profile_ProfileData m_profile;
    CMSF_Profile_SectionInfo* m_pDevice = nullptr;
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_PartInfo* m_pDeviceInfo = nullptr;
    CMSF_Profile_PartInfo* m_pCommIfInfo = nullptr;
};

// "part|row|itemType|text" of each message; every one is an error with the
// device-model flag unless it says "**Warning**".
inline QStringList Lines(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
        EXPECT_EQ(m.nFlags, 0x10000);
        EXPECT_EQ(m.nSeverity, m.strText.startsWith(QLatin1String("**Warning**")) ? 1 : 0);
        lines.append(QStringLiteral("%1|%2|%3|%4").arg(m.strPart).arg(m.nRow).arg(m.nItemType).arg(m.strText));
    }
    return lines;
}

// The row of the member in its part, as the format check numbers it.
inline int RowOf(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return int(pPart->m_arrElems.indexOf(pPart->FindElem(label)));
}

// Expected lines: the message head of a part, of a member's cell, and a
// line at a member's item type or at the part.
inline QString Head(const CMSF_Profile_PartInfo* pPart)
{
    return QStringLiteral("**Error** %1 section, %2 part").arg(pPart->m_pParentSection->m_strLabel, pPart->m_strLabel);
}

inline QString Cell(CMSF_Profile_PartInfo* pPart, const QString& label, const char* itemName)
{
    return Head(pPart) + QStringLiteral(", [No.%1, %2 item]: ").arg(RowOf(pPart, label) + 1).arg(itemName);
}

inline QString At(CMSF_Profile_PartInfo* pPart, const QString& label, quint32 itemType, const QString& text)
{
    return QStringLiteral("%1|%2|%3|%4").arg(pPart->m_strLabel).arg(RowOf(pPart, label)).arg(itemType).arg(text);
}

inline QString AtPart(const CMSF_Profile_PartInfo* pPart, const QString& text)
{
    return pPart->m_strLabel + QStringLiteral("|0|0|") + text;
}

// One case: the faults it adds to the complete profile, and the messages they give.
struct ST_CASE {
    const char* name;
    std::function<QStringList(CSectionCase&)> apply;
};

inline void RunCases(IDeviceModelPlugin* pPlugin, std::initializer_list<ST_CASE> cases)
{
    for (const ST_CASE& test : cases) {
        SCOPED_TRACE(test.name);
        CSectionCase c;
        const QStringList expected = test.apply(c);
        EXPECT_EQ(Lines(c.Check(pPlugin)), expected);
    }
}

}  // namespace VXNEOrreryTest
