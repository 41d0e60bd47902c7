#pragma once
// Runs the format check of the KVD+_4.0 library, loaded from the program
// folder as the program loads it, on profiles built in memory, and reads
// back the messages of chosen ids: the rules of other groups may report
// on the same profile, and the tests of one group look past them.

#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "tests/model/ValueTestProfile.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace RuleCheck {

using ValueTest::NewItem;

// One element of a part: its label and items in order. An item given no
// value at all is kept as such.
struct ST_ITEM_DEF {
    quint32 dwType;
    QStringList values;
    quint32 dwDataKind = ProfileInnerConst::DATAKIND_ITEM;
};

struct ST_ELEM_DEF {
    QString strLabel;
    QList<ST_ITEM_DEF> items;
};

// A profile put together section by section; parts under an existing
// section label join that section.
class CRuleProfile : public ValueTest::CTestProfile
{
public:
    CMSF_Profile_PartInfo* Part(const QString& section, quint32 sectionType, const QString& label, quint32 partType)
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(section);
        if (!pSection)
            pSection = AddSection(section, sectionType);
        return AddPart(pSection, label, partType);
    }

    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const ST_ELEM_DEF& def)
    {
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, def.strLabel, {});
        for (const ST_ITEM_DEF& item : def.items)
            pElem->AddItem(NewItem(item.dwType, item.values, item.dwDataKind));
        return pElem;
    }

    static void Elems(CMSF_Profile_PartInfo* pPart, const QList<ST_ELEM_DEF>& defs)
    {
        for (const ST_ELEM_DEF& def : defs)
            Elem(pPart, def);
    }
};

// "id row itemType text" of each message whose id is one of `ids`, in order.
inline QStringList Summary(const CCheckMessageArray& messages, std::initializer_list<qint32> ids)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (std::find(ids.begin(), ids.end(), message.nMessageId) == ids.end())
            continue;
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(message.nMessageId)
                         .arg(message.nRow)
                         .arg(message.nItemType)
                         .arg(message.strText));
    }
    return lines;
}

// Every message, one line each ("id row itemType text").
inline QStringList MessageLines(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages)
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(message.nMessageId)
                         .arg(message.nRow)
                         .arg(message.nItemType)
                         .arg(message.strText));
    return lines;
}

// Every message: shown when an expectation fails, since another group's
// rule may have spoken first.
inline std::string Dump(const CCheckMessageArray& messages)
{
    return "all messages:\n" + MessageLines(messages).join(u'\n').toStdString();
}

// Only the ids of the messages, in order.
inline QList<qint32> Ids(const CCheckMessageArray& messages, std::initializer_list<qint32> ids)
{
    QList<qint32> out;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (std::find(ids.begin(), ids.end(), message.nMessageId) != ids.end())
            out.append(message.nMessageId);
    }
    return out;
}

class CRuleCheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "profile_format_plugin_tests";
            static char* argv[] = {name, nullptr};
            s_pApp = new QCoreApplication(argc, argv);
        }
    }

    static void TearDownTestSuite()
    {
        delete s_pApp;
        s_pApp = nullptr;
    }

    void SetUp() override
    {
        const QString path = QStringLiteral(TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so");
        m_pLibrary = CPluginLibrary::Load(path);
        ASSERT_NE(m_pLibrary, nullptr) << path.toStdString();
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        ASSERT_TRUE(pfnGetInstance && m_pfnDeleteInstance);
        m_pPlugin = static_cast<IProfilePlugin*>(pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
    }

    void TearDown() override
    {
        if (m_pPlugin)
            m_pPlugin->SetMode(0);
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        m_pLibrary.reset();
    }

    // The whole check of the profile in the mode.
    CCheckMessageArray Check(CRuleProfile& profile, int mode = 0)
    {
        m_pPlugin->SetMode(mode);
        CCheckMessageArray messages;
        m_pPlugin->RunCheck(nullptr, &profile.profile, &messages);
        m_arrLast = messages;
        return messages;
    }

    static inline QCoreApplication* s_pApp = nullptr;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IProfilePlugin* m_pPlugin = nullptr;
    CCheckMessageArray m_arrLast;  // of the latest Check
};

}  // namespace RuleCheck
