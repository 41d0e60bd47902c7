#include "tools/probe/ProbeSupport.h"

#include "core/CommonUtility.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"

#include <stdexcept>

CProgramStrings::CProgramStrings()
    : m_pModule(CResourceModule::Load(CResourceModule::PathFor(QStringLiteral(PROBE_PROGRAM_DIR "/Tallisker"))))
{
    if (!m_pModule)
        throw std::runtime_error("cannot load the resource module of " PROBE_PROGRAM_DIR);
    SetCurrentStringTable(&m_pModule->Strings());
}

CProgramStrings::~CProgramStrings()
{
    SetCurrentStringTable(nullptr);
}

void ChooseFirstType(CCommonUtility& service, const QString& modelFile)
{
    if (!service.BuildProfileTypeList())
        throw std::runtime_error("no profile type can be formed in " PROBE_PROGRAM_DIR);
    _PROFILE_TYPE chosen;
    chosen.Value = service.m_pProfileTypeList->first()->Value;
    for (_PROFILE_CONTENT* pContent : service.m_pProfileTypeList->first()->Contents) {
        if (modelFile.isEmpty() || pContent->Value == modelFile)
            chosen.Contents.append(new _PROFILE_CONTENT(*pContent));
    }
    const bool bChosen = !chosen.Contents.isEmpty();
    service.ReleasePluginsOfOtherTypes(chosen);
    qDeleteAll(chosen.Contents);
    if (!bChosen)
        throw std::runtime_error("no such device model in the first profile type: " + modelFile.toStdString());
    CallIntoPlugin([&] { service.m_arrProfilePlugin.first().pPlugin->SetMode(service.GetDeviceModelKind()); });
}
