#pragma once
// The label rules: element labels must be unique within their part and
// writable in references.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include <QHash>
#include <QSet>
#include <QString>

// A label (or LABEL2 value) seen earlier in the same section and part.
// Keys compare exactly: "A" and "a" are different labels here.
class CCheckRepetitionLabel : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    // The key of a label in its part: "section,part,label". The part's
    // "section,part," is made once for all of its members.
    QString LabelKey(const CMSF_Profile_PartInfo* pPart, const QString& label);

    QSet<QString> m_setLabel;
    QSet<QString> m_setLabel2;
    const CMSF_Profile_PartInfo* m_pKeyPart = nullptr;
    QString m_strKeyPrefix;
    qint32 m_nMessageId = 0;
    QString m_strDuplicate;
};

// Characters, leading characters, reserved words and lengths a label
// must not have.
class CCheckInvalidLabel : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    int Fail(qint32 messageId, const QString& argument = QString(), bool bHasArgument = true);

    qint32 m_nMessageId = 0;
    QString m_strArgument;
    bool m_bHasArgument = false;
};
