#pragma once
// The label rules: element labels must be unique within their part and
// writable in references.

#include "model/LabelIndex.h"
#include "plugins/profile_format/check/CheckMethodBase.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <utility>

// A label (or LABEL2 value) seen earlier in the same section and part.
// Keys compare exactly: "A" and "a" are different labels here.
class CCheckRepetitionLabel : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    // The labels met, each keyed "section,part,label" by its part's section
    // and part labels: a label is a repeat when that text is one met before.
    // Where none of the three holds a comma, the text tells the three apart
    // and no other text equals it: such a label is kept, as it is, beside
    // the number of its part's section and part labels, all parts' in one
    // set (a set per part would hold a table's room for every part, however
    // few its members); any other under its whole text.
    class CLabelsMet
    {
    public:
        // False when the label's text was met before.
        bool Insert(const CMSF_Profile_PartInfo* pPart, const QString& label);

    private:
        struct ST_PART_LABEL {
            qsizetype nPrefix;  // the number of "section,part,"
            QString strLabel;
            bool operator==(const ST_PART_LABEL& other) const
            {
                return nPrefix == other.nPrefix && strLabel == other.strLabel;
            }
            friend size_t qHash(const ST_PART_LABEL& key, size_t seed = 0) noexcept
            {
                return qHashMulti(seed, key.nPrefix, key.strLabel);
            }
        };
        struct ST_PART_LABEL_HASH {
            size_t operator()(const ST_PART_LABEL& key) const noexcept { return qHash(key, 0); }
        };
        struct ST_TEXT_HASH {
            size_t operator()(const QString& text) const noexcept { return qHash(text, 0); }
        };
        // Section and part labels without a comma, numbered as first met.
        QHash<std::pair<QString, QString>, qsizetype> m_prefixes;
        // Every label of the check lands here: a table made for a run's
        // many entries.
        CRunTable<ST_PART_LABEL, char, ST_PART_LABEL_HASH> m_byPrefix;
        CRunTable<QString, char, ST_TEXT_HASH> m_whole;
        // The members of a part come one after the other; nothing renames
        // a part during the check.
        const CMSF_Profile_PartInfo* m_pPart = nullptr;
        QString m_strPrefix;
        qsizetype m_nPrefix = -1;  // -1: a comma in the prefix
    };

    CLabelsMet m_labels;
    CLabelsMet m_labels2;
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
