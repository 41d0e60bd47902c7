#pragma once
// A program folder of a window benchmark's own: the build's program, its
// texts and window module, the format plug-in and the TSN device model,
// with the file types associated and the shipped type configured, so that
// the program starts without a question. BENCH_PROGRAM_DIR names the
// build's program folder.

#include "core/CommonUtility.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <memory>

namespace bench {

inline bool CopyProgramFile(const QString& name, const QString& folder)
{
    const QString to = folder + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(QStringLiteral(BENCH_PROGRAM_DIR "/") + name, to);
}

// The program folder: the program, its texts and window module, the format
// plug-in and the TSN device model, the file types associated (so that the
// start asks nothing) and the shipped type configured.
inline bool MakeProgramFolder(const QString& folder)
{
    for (const char* name : {"Tallisker", "Tallisker_RC.so", "TalliskerWindow.so", "PublicPlugin/KVD+_4.0.so",
                             "PublicPlugin/VXNEOrrery.so", "Schema/4/KVDPSchema.xsd"}) {
        if (!CopyProgramFile(QString::fromLatin1(name), folder)) {
            std::fprintf(stderr, "cannot copy %s of " BENCH_PROGRAM_DIR "\n", name);
            return false;
        }
    }
    QDir(folder).mkpath(QStringLiteral("PrivatePlugin"));
    if (CFileAssociation(folder, QStringLiteral("kvdproj"), QStringLiteral("kvdp")).WriteAssociationKeys() != 1)
        return false;
    const std::unique_ptr<CResourceModule> pTexts = CResourceModule::Load(folder + QStringLiteral("/Tallisker_RC.so"));
    if (!pTexts)
        return false;
    const CModuleStateGuard texts(pTexts->Strings());
    CCommonUtility utility(folder);
    _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
    pType->Value = QStringLiteral("KVD+_4.0.so");
    pType->DisplayValue = QStringLiteral("KVD+[4.3]");
    pType->Contents.append(new _PROFILE_CONTENT{{}, QStringLiteral("VXNEOrrery.so"), QStringLiteral("Vortan IE TSN"), 0x10006});
    utility.m_pSystemSetting->ShowOpenMessage = QStringLiteral("0");
    const bool bSaved = utility.SaveSettings() == 0;
    utility.FreeSettings();
    return bSaved;
}

}  // namespace bench
