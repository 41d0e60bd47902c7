#pragma once
// The syntax rules: references between "$(" and ")", groups between "<" and
// ">", ranges between brackets with one comma, and backslash escapes, checked
// character by character. They fill the syntax group.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include <QString>

// The text without its escaped pairs: a backslash followed by a backslash,
// ",", "<", ">", "[", "]", "(", ")" or "$" goes with the character.
QString StripEscapes(const QString& text);

// Special characters where an item may not hold them.
class CCheckProhibitionItem : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    quint32 m_dwMarks = 0;  // one bit per special text, in reporting order
    QString m_strNote;
};

// Brackets open and close in pairs.
class CCheckBracketsItem : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// A range in brackets has one comma and numeric bounds, lower first. Its
// Check chooses the message.
class CCheckBracketsDescribe : public CCheckMethodBase
{
public:
    int Check() override;
};

// A macro value is made of enclosed groups only, none inside another.
class CCheckSquareParentheses : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    qint32 m_nMessageId = 0;
};
