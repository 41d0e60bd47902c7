// Shows one of the editor's dialogs for a look at its layout:
// EditorDialogsShow list|part|condition|section|profile|tsn
#include "EditorTestSupport.h"

#include "core/CommonUtility.h"
#include "editor/DialogEditDataEX.h"
#include "editor/DialogNewPart.h"
#include "editor/DialogNewProfile.h"
#include "editor/DialogNewSection.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

#include <memory>

using namespace ProfileInnerConst;

namespace {
// Looks the profile up through the utility at each call, so a dialog gets whatever profile is
// current then.
class ShowFrame : public editor_test::RecordingFrame
{
public:
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return pUtility->m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return pUtility; }
    CCommonUtility* pUtility = nullptr;
};
}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    // The dialogs take their texts from this module's string table, so it is loaded and made
    // current before the first of them is built.
    const auto pModule = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule)
        return 1;
    SetCurrentStringTable(&pModule->Strings());
    CCommonUtility utility(QDir::tempPath());
    utility.m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    utility.LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/");
    utility.m_pProfile = new CMSF_Profile_ProfileData;
    ShowFrame frame;
    frame.pUtility = &utility;
    CMSF_Profile_SectionInfo* pSection = editor_test::AddSection(*utility.m_pProfile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = editor_test::AddPart(pSection, "Part");
    CMSF_Profile_ElemInfo* pElem = editor_test::AddElem(pPart, "E");
    // One plain value and one enum reference, so the list shows both ways of writing an entry.
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = ITEMTYPE_DATA;
    pItem->AddData(DATAKIND_ITEM, "10");
    pItem->AddData(DATAKIND_ENUMREF, "Mode");
    pElem->AddItem(pItem);

    std::unique_ptr<QDialog> pDialog;
    if (what == "list") {
        auto* p = new CDialogEditDataEX;
        p->SetData(ITEMTYPE_DATA, pElem, &frame);
        p->OnInitDialog();
        pDialog.reset(p);
    } else if (what == "part" || what == "condition") {
        auto* p = new CDialogNewPart(&frame, pPart);
        p->OnInitDialog();
        // CONDITION is the last type offered for a BLOCK section; choosing it brings up the taller
        // layout with the number boxes.
        if (what == "condition")
            p->m_pPartType->setCurrentRow(p->m_pPartType->count() - 1);
        pDialog.reset(p);
    } else if (what == "section") {
        auto* p = new CDialogNewSection(&frame, pPart, QString());
        p->OnInitDialog();
        pDialog.reset(p);
    } else {
        ST_NEW_PROFILE_HOST host{&frame, &utility, {}};
        // Any word not matched above ends here, a mistyped one included, and shows the plain
        // dialog unless it is "tsn". The cast is needed because the two branches must have a
        // common pointer type.
        CDialogNewProfileBase* p = what == "tsn" ? static_cast<CDialogNewProfileBase*>(new CDialogNewProfileVXNET(host))
                                                 : new CDialogNewProfile(host);
        p->OnInitDialog();
        pDialog.reset(p);
    }
    pDialog->move(40, 40);
    pDialog->show();
    const int result = application.exec();
    // The dialog goes first, while the frame, the profile and the plug-ins it works with still
    // exist.
    pDialog.reset();
    delete utility.m_pProfile;
    utility.m_pProfile = nullptr;
    utility.UnloadPlugins();
    utility.FreeSettings();
    // The table belongs to pModule, which is released when main returns, so the global pointer is
    // reset before that.
    SetCurrentStringTable(nullptr);
    return result;
}
