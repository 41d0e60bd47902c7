#pragma once
// What every device-model service object has in common: its identity, the
// answers that follow from it alone, the state one check shares with its
// rules, and the library's four exports. A plug-in derives its service
// class from CDeviceModelPluginBase, defines GetPluginIdentity, writes its
// own check driver and rules, and states TALLISKER_DEVICE_MODEL_EXPORTS once.

#include "model/KeptContent.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "plugins/device_model/common/CommIfElementRows.h"

#include <QString>

#include <functional>
#include <memory>
#include <new>
#include <span>

class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CProfileFileContent;

// Who a device-model plug-in says it is and what it pairs with.
struct ST_DEVICE_MODEL_IDENTITY {
    qint32 nVersion;   // major in the high, minor in the low 16 bits
    const char* name;  // the self-name IsTargetProfile is asked about
    qint32 nVersion2;  // stored by the program only
    qint32 nKind;
    // The display name: the text of this id in the plug-in's string table,
    // unless a fixed name is given.
    unsigned displayNameId = 0;
    const char* fixedDisplayName = nullptr;
    // The one profile-format plug-in this device model works with.
    const char* targetProfileName;
    qint32 targetProfileVersion;
    // The communication-interface type served, which is also the value of
    // the first predefined row; null serves every type.
    const char* servedCommIf = nullptr;
    std::span<const ST_COMM_IF_ELEMENT> commIfElements;
};

// The identity of the plug-in that links this code; each plug-in defines it
// once, beside its rows.
const ST_DEVICE_MODEL_IDENTITY& GetPluginIdentity();

class CDeviceModelPluginBase : public IDeviceModelPlugin
{
public:
    CDeviceModelPluginBase() : m_identity(GetPluginIdentity()) {}
    CDeviceModelPluginBase(const CDeviceModelPluginBase&) = delete;
    CDeviceModelPluginBase& operator=(const CDeviceModelPluginBase&) = delete;

    // A description call leaves no check state behind.
    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) final;
    int IsTargetProfile(QString profilePluginName, int version) final;
    int CheckPluginSelection(CPluginInfoArray* pSelection) final;
    void GetCommIfElements(CElemInfoArray* pRows) final;
    int IsTargetCommIF(QString commIfType) final;
    void GetDeviceInfoElements(CElemInfoArray* pRows) final;
    // Both check entries run the plug-in's CheckFileContent: CheckProfile on
    // a content it makes of pProfile, CheckContent on the program's.
    void CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile) final;
    int TakesContent() final { return 1; }
    void CheckContent(CCheckMessageArray* pMessages, const CProfileFileContent* pContent) final;

    QString DisplayName() const;

    void RecordFailedRule(quint32 rule) { ::RecordFailedRule(m_mapFailedRule, rule); }
    bool IsRuleFailed(quint32 rule) const { return ::IsRuleFailed(m_mapFailedRule, rule); }

    const CProfileFileProfile* m_pCheckProfile = nullptr;  // not owned; the content profile of the running check
    // What m_pCheckProfile is the profile of, while the rules run; not owned.
    const CProfileFileContent* m_pCheckContent = nullptr;
    const CMSF_Profile_SectionInfo* m_pSection = nullptr;       // section the rules visit; not owned
    // Spans all sections of one check: a rule that failed in one section
    // keeps its dependants from running in later ones.
    CFailedRuleMap m_mapFailedRule;
    CErrMessageArray m_arrErrMessage;

protected:
    ~CDeviceModelPluginBase() = default;

    // The plug-in's check: judges pContent, or, when it is null, a content
    // made of pProfile (null too: no profile, no rules).
    virtual void CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                                  const CProfileFileContent* pContent) = 0;

    // A check from the start: empty messages and failed-rule set, then the
    // rules on the content (pContent, else one made of pProfile, if there
    // is one; a rule that throws ends the check with the incomplete-check
    // line); the messages replace the caller's.
    void RunCheck(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile, const CProfileFileContent* pContent,
                  const std::function<void()>& rules);
    // Makes the content the rules judge, or takes the one given, and points
    // m_pCheckProfile and m_pCheckContent at it; null without either.
    const CProfileFileContent* TakeCheckContent(CMSF_Profile_ProfileData* pProfile, const CProfileFileContent* pContent,
                                                std::unique_ptr<CProfileFileContent>& pOwn);

    // Clears what one check leaves behind; a plug-in with check state of its
    // own clears that too.
    virtual void ClearCheckState();

private:
    const ST_DEVICE_MODEL_IDENTITY& m_identity;
};

// The single service object of a plug-in library, made on first request.
template <class TPlugin>
class CDeviceModelInstance
{
public:
    static void* Get()
    {
        // A failed creation leaves the pointer null, so the next call tries again.
        if (!s_pInstance)
            s_pInstance = new (std::nothrow) TPlugin;
        return s_pInstance ? static_cast<void*>(static_cast<IDeviceModelPlugin*>(s_pInstance)) : nullptr;
    }

    static void Delete()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }

private:
    static inline TPlugin* s_pInstance = nullptr;
};

// The four exports of a device-model library whose service class is TPlugin.
#define TALLISKER_DEVICE_MODEL_EXPORTS(TPlugin)                      \
    TALLISKER_PLUGIN_EXPORT QString GetProfilePluginCategory()       \
    {                                                                \
        return QString::fromLatin1(PLUGIN_CATEGORY_DEVICE_MODEL);    \
    }                                                                \
    TALLISKER_PLUGIN_EXPORT void* GetInstance()                      \
    {                                                                \
        return CDeviceModelInstance<TPlugin>::Get();                 \
    }                                                                \
    TALLISKER_PLUGIN_EXPORT void DeleteInstance()                    \
    {                                                                \
        CDeviceModelInstance<TPlugin>::Delete();                     \
    }                                                                \
    TALLISKER_PLUGIN_INTERFACE_VERSION_EXPORT
