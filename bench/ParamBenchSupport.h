#pragma once
// What the editor benchmarks share: the process's CPU time, a frame that
// refreshes nothing, a new profile the parameter editor writes into, and
// parameter rows of every kind.

#include "core/CommonUtility.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"
#include "paraminfo/ParamRecords.h"

#include <QString>

#include <time.h>

#include <functional>
#include <memory>
#include <utility>

namespace bench {

inline constexpr quint32 DEVICE_MODEL_KIND = 16;

inline double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// The frame of a run without a window: answers what the commands ask and
// refreshes nothing.
class CBenchFrame : public IEditorFrame
{
public:
    explicit CBenchFrame(CCommonUtility& utility) : m_utility(utility) {}
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return m_utility.m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return &m_utility; }

private:
    CCommonUtility& m_utility;
};

// A new profile with a COMM_IF section, its information part telling the
// automatic setting's state, and a BLOCK section; the utility owns it.
inline void NewProfile(CCommonUtility& utility, CMSF_Profile_SectionInfo** ppCommIf, CMSF_Profile_SectionInfo** ppBlock)
{
    auto* pProfile = new CMSF_Profile_ProfileData(DEVICE_MODEL_KIND);
    const auto section = [pProfile](const char* label, quint32 dwType) {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = QString::fromLatin1(label);
        pSection->m_dwSectionType = dwType;
        pProfile->AddSection(pSection);
        return pSection;
    };
    *ppCommIf = section("CommIf", SECTIONTYPE_COMM_IF);
    *ppBlock = section("Block1", SECTIONTYPE_BLOCK);
    auto* pInfo = new CMSF_Profile_PartInfo;
    pInfo->m_strLabel = QStringLiteral("CommIfInfo");
    pInfo->m_dwPartType = PARTTYPE_COMM_IF_INFO;
    pInfo->m_dwLoaded = 1;
    (*ppCommIf)->AddPart(pInfo);
    for (const auto& [label, data] : {std::pair{"AutoSettingType", "0x0001"}, {"AutoSettingHeaderType", "0x05"}}) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QString::fromLatin1(label);
        auto* pItem = new CMSF_Profile_ItemInfo;
        pItem->m_dwItemType = ITEMTYPE_DATA;
        pItem->AddData(5, QString::fromLatin1(data));
        pElem->AddItem(pItem);
        pInfo->AddElem(pElem);
    }
    utility.m_pProfile = pProfile;
}

// The complete project `path` (one that F7 passes), every part loaded, with
// its first COMM_IF and BLOCK sections (the automatic setting on where
// asked): a vendor's profile as the editors meet it, so that what OK writes
// is judged by one check. The utility owns it. False when the file lacks
// those sections.
inline bool OpenCompleteProfile(CCommonUtility& utility, const QString& path, bool bAutoSetting,
                                CMSF_Profile_SectionInfo** ppCommIf, CMSF_Profile_SectionInfo** ppBlock)
{
    auto pProfile = std::make_unique<CMSF_Profile_ProfileData>(path, DEVICE_MODEL_KIND);
    *ppCommIf = nullptr;
    *ppBlock = nullptr;
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
        if (!*ppCommIf && pSection->m_dwSectionType == SECTIONTYPE_COMM_IF)
            *ppCommIf = pSection;
        if (!*ppBlock && pSection->m_dwSectionType == SECTIONTYPE_BLOCK)
            *ppBlock = pSection;
    }
    if (!*ppCommIf || !*ppBlock)
        return false;
    // The automatic setting on, with its header type, as NewProfile has it,
    // for the parameter editor, whose OK then writes its messages.
    for (CMSF_Profile_PartInfo* pPart : bAutoSetting ? (*ppCommIf)->m_arrParts : CMSF_Profile_PartArray()) {
        if (!pPart || pPart->m_dwPartType != PARTTYPE_COMM_IF_INFO)
            continue;
        for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
            const char* data = !pElem                                         ? nullptr
                             : pElem->m_strLabel == u"AutoSettingType"       ? "0x0001"
                             : pElem->m_strLabel == u"AutoSettingHeaderType" ? "0x05"
                                                                             : nullptr;
            CMSF_Profile_ItemInfo* pData = data ? pElem->FindItem(ITEMTYPE_DATA) : nullptr;
            if (pData) {
                pData->m_arrData.clear();
                pData->AddData(5, QString::fromLatin1(data));
            }
        }
    }
    utility.m_pProfile = pProfile.release();
    return true;
}

// Row i, in the category given for it: every 8th an enumeration, every 8th (shifted) a range, every 64th a
// structure of two members; the others plain words. Addresses follow on.
inline void AddParamRows(CParamRowSet& rows, int nRows, const std::function<QString(int)>& category)
{
    quint32 dwAddress = 0x100;
    for (int i = 0; i < nRows; ++i) {
        _ST_PARAM_INFO row;
        row.strAddress = QString::number(dwAddress, 16).toUpper();
        row.strCategory = category(i);
        row.strName = QStringLiteral("param %1").arg(i);
        row.strDataType = QStringLiteral("WORD");
        ++dwAddress;
        if (i % 64 == 7) {
            row.strDataType = QStringLiteral("STRUCT");
            row.nStructFlag = 1;
            row.pStructDlg = std::make_unique<DialogStructSet>();
            DialogStructSet* pSet = row.pStructDlg.get();
            pSet->m_arrMembers.resize(2);
            for (qsizetype k = 0; k < 2; ++k) {
                pSet->SetMemberName(k, QStringLiteral("member %1").arg(k));
                pSet->SetMemberDataType(k, QStringLiteral("WORD"));
                pSet->SetMemberOffset(k, QStringLiteral("%1.0").arg(k));
            }
            ++dwAddress;
        } else if (i % 8 == 3) {
            row.strDataType = QStringLiteral("UINT16");
            row.nEnumFlag = 1;
            row.pEnumDlg = std::make_unique<DialogEnumSet>();
            row.pEnumDlg->m_arrEntries = {{"0", "off"}, {"1", "on"}, {"2", "auto"}};
        } else if (i % 8 == 5) {
            row.strDataType = QStringLiteral("INT16");
            row.nRangeFlag = 1;
            row.strRangeLower = QStringLiteral("-5");
            row.strRangeUpper = QStringLiteral("5");
            row.pRangeDlg = std::make_unique<DialogRangeSet>();
            row.pRangeDlg->SetLowerBound(row.strRangeLower);
            row.pRangeDlg->SetUpperBound(row.strRangeUpper);
        } else {
            row.strDefault = QStringLiteral("0x0001");
            row.strComment = QStringLiteral("comment %1").arg(i);
        }
        rows.m_arrRows.append(std::move(row));
    }
}

}  // namespace bench
