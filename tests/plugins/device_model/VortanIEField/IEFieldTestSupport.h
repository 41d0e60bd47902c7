#pragma once
// The IE Field plug-in as the program meets it: the built VortanIEField
// library from the program folder, bound by its three ordinals; profiles
// built in memory, with the rows the format check stores before any
// device-model check; and a compact way to state the messages expected.

#include "model/ProfileModel.h"
#include "tests/model/ValueTestProfile.h"
#include "tests/plugins/device_model/DeviceModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace IEFieldTest {

using namespace ValueTest;

inline constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/VortanIEField.so";

using CPluginTest = DeviceModelTest::CPluginLibraryFixture<kPluginPath>;

// Marks in the information-part rows: an item, or the whole member, left out.
inline const QString kNone = QStringLiteral("<none>");
inline const QString kOmit = QStringLiteral("<omit>");

struct ST_INFO_ROW {
    QString label;
    QString dataType;  // kNone: no DATATYPE item; kOmit: no member at all
    QString data;      // kNone: no DATA item
};

class CIEFieldProfile : public DeviceModelTest::CDeviceModelProfile
{
public:
    CMSF_Profile_SectionInfo* Section(const QString& label, const QString& comment = QString())
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(label);
        if (!pSection) {
            pSection = AddSection(label, SECTIONTYPE_COMM_IF);
            pSection->m_strComment = comment;
        }
        return pSection;
    }

    CMSF_Profile_PartInfo* Part(const QString& section, const QString& label, quint32 partType)
    {
        return AddPart(Section(section), label, partType);
    }

    // A COMM_IF_INFO part of a local station that passes every rule; rows
    // with the same label replace the default ones, others are appended.
    CMSF_Profile_PartInfo* Info(const QString& section, const QList<ST_INFO_ROW>& changes = {},
                                const QString& label = QStringLiteral("Info"))
    {
        QList<ST_INFO_ROW> rows{
            {"CommIFTypeID", "STRING(32)", "VortanIEField"},
            {"Version", "UINT8", "1"},
            {"ReadVersionType", "STRING(128)", "A"},
            {"nodeType", "BYTE", "50"},
            {"IOType", "UINT16", "0"},
            {"ModelCode", "UINT32", "0x1234"},
            {"DevModel", "STRING(48)", "Model"},
            {"RYSize", "UINT16", "64"},
            {"RWwSize", "UINT16", "64"},
            {"RXSize", "UINT16", "64"},
            {"RWrSize", "UINT16", "64"},
            {"Ports", "UINT8", "2"},
            {"protocolVersion", "STRING(32)", "1.0"},
            {"NodeNumberSettingFlg", "BOOL", "0"},
            {"TransientReceptionFlg", "BOOL", "0"},
            {"QORDReceptionFlg", "BOOL", "0"},
        };
        for (const ST_INFO_ROW& change : changes) {
            auto it = std::find_if(rows.begin(), rows.end(),
                                   [&](const ST_INFO_ROW& row) { return row.label == change.label; });
            if (it != rows.end())
                *it = change;
            else
                rows.append(change);
        }
        CMSF_Profile_PartInfo* pPart = Part(section, label, PARTTYPE_COMM_IF_INFO);
        for (const ST_INFO_ROW& row : std::as_const(rows)) {
            if (row.dataType == kOmit)
                continue;
            CMSF_Profile_ElemInfo* pElem = AddElem(pPart, row.label, {});
            if (row.dataType != kNone)
                pElem->AddItem(NewItem(ITEMTYPE_DATATYPE, {row.dataType}));
            if (row.data != kNone)
                pElem->AddItem(NewItem(ITEMTYPE_DATA, {row.data}));
        }
        return pPart;
    }

    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                       const QList<std::pair<quint32, QStringList>>& items)
    {
        return Member(pPart, label, items);
    }
};

// Where a message stands: "section|part|row|itemType|severity".
inline QString At(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int severity = 0)
{
    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(pPart->m_pParentSection->m_strLabel, pPart->m_strLabel)
        .arg(pPart->m_arrElems.indexOf(const_cast<CMSF_Profile_ElemInfo*>(pElem)))
        .arg(itemType)
        .arg(severity);
}

inline QString AtPart(const CMSF_Profile_PartInfo* pPart, int severity = 0)
{
    return QStringLiteral("%1|%2|0|0|%3").arg(pPart->m_pParentSection->m_strLabel, pPart->m_strLabel).arg(severity);
}

inline QString AtSection(const QString& section, int severity)
{
    return QStringLiteral("%1||0|0|%2").arg(section).arg(severity);
}

// One expected message: where it stands and a piece of its text.
struct ST_EXPECTED {
    QString where;
    QString fragment;
};
using CExpected = QList<ST_EXPECTED>;

// The last line of a check that a rule's exception ended: an error at no place.
inline constexpr const char* kIncompleteCheck =
    "**Error** The check of Vortan IE Field Network could not be completed.";

inline QString Describe(const _ST_KVD_CHECK_MESSAGE& m)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(m.strSection, m.strPart)
        .arg(m.nRow)
        .arg(m.nItemType)
        .arg(m.nSeverity);
}

// The messages in order; every one carries message id 0 and the flag word.
inline void ExpectMessages(const CCheckMessageArray& actual, const CExpected& expected)
{
    bool bMatch = actual.size() == expected.size();
    for (qsizetype i = 0; bMatch && i < actual.size(); ++i)
        bMatch = Describe(actual[i]) == expected[i].where && actual[i].strText.contains(expected[i].fragment);
    for (const _ST_KVD_CHECK_MESSAGE& m : actual) {
        EXPECT_EQ(m.nMessageId, 0);
        EXPECT_EQ(m.nFlags, 0x10000);
        EXPECT_TRUE(m.strText.startsWith(m.nSeverity == 0 ? "**Error** " : "**Warning** ")) << m.strText.toStdString();
    }
    if (bMatch)
        return;
    std::string report = "expected:\n";
    for (const ST_EXPECTED& e : expected)
        report += "  " + e.where.toStdString() + "  ~ " + e.fragment.toStdString() + "\n";
    report += "actual:\n";
    for (const _ST_KVD_CHECK_MESSAGE& m : actual)
        report += "  " + Describe(m).toStdString() + "  " + m.strText.toStdString() + "\n";
    ADD_FAILURE() << report;
}

// A case of a table: builds its profile and says what the check reports.
struct ST_CASE {
    const char* name;
    std::function<CExpected(CIEFieldProfile&)> build;
};

inline void RunCases(IDeviceModelPlugin* pPlugin, const QList<ST_CASE>& cases)
{
    for (const ST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CIEFieldProfile t;
        const CExpected expected = c.build(t);
        CCheckMessageArray messages;
        pPlugin->CheckProfile(&messages, t.Numbered());
        ExpectMessages(messages, expected);
    }
}

}  // namespace IEFieldTest
