#pragma once
// The service object of the TSN extension-module plug-in: the check of a
// whole profile. The members below hold the state of one check beside the
// shared state of the base; the rules are free functions (ModuleRules.h) that
// report through the message adders of CheckMessageEx.h and record their
// numbers in the failed-rule set.

#include "plugins/device_model/common/DeviceModelPluginBase.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CDeviceModelPlugin final : public CDeviceModelPluginBase
{
public:
    void CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                          const CProfileFileContent* pContent) override;

    // 0 when the label list already holds the label (ignoring case); else
    // appends it and returns 1.
    int AddLabelIfNew(const QString& label);

    // The error-history chains and the QORD message types of the current section.
    void CheckErrorHistory();

    // The messages in the program's form; m_pCheckProfile and m_pSection
    // are set during a check only.
    CCheckMessageArray m_arrMessage;
    QStringList m_arrLabel;                               // scratch list of the duplicate-label rules
    qint32 m_nOccupiedModule = 1;
    // The header's DeviceModel (model/InfoMember.h), read once a check.
    QString m_strDeviceModel;
    QMap<QString, qint32> m_mapLabelValue;                // -1: not given
    CMSF_Profile_ElemInfo* m_pErrHistoryCommand = nullptr;  // not owned
    int m_bHasResponseType = 0;
    int m_bSSFunction = 0;

private:
    void CheckDeviceSections();
    void CheckCommIfSections();
    void CheckBlockSections();
    void CheckFileSections();
};
