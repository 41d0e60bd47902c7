// The check's messages come in the order its rules run, group after group;
// a message on an information member the file leaves out (its DATA has no
// text) stands among its group's at the member's place in the file, not
// behind every other message.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

namespace {

using RuleCheck::CRuleCheckTest;
using RuleCheck::CRuleProfile;
using RuleCheck::Dump;

class CCheckMessageOrderTest : public CRuleCheckTest
{
protected:
    // "id section part row" of every error, in order.
    static QStringList Errors(const CCheckMessageArray& messages)
    {
        QStringList lines;
        for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
            if (message.IsError())
                lines.append(QStringLiteral("%1 %2 %3 %4")
                                 .arg(message.nMessageId)
                                 .arg(message.strSection, message.strPart)
                                 .arg(message.nRow));
        }
        return lines;
    }
};

}  // namespace

// An unknown data type on a FILE_INFO member without data (left out of the
// file) and on an interface information member with data: the FILE
// section's comes first, as the data-type rule meets them in the file. A
// label of the interface section that the label rule refuses, a group run
// before the data types, still comes before both.
TEST_F(CCheckMessageOrderTest, LeftOutMembersTakeTheirPlaceAmongTheirGroupsMessages)
{
    CRuleProfile profile;
    CMSF_Profile_PartInfo* pFileInfo = profile.Part("FileSection", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO);
    CRuleProfile::Elems(pFileInfo, {{"Language", {{ITEMTYPE_DATATYPE, {"STRING(12)"}}, {ITEMTYPE_DATA, {"en"}}}},
                                    {"Note", {{ITEMTYPE_DATATYPE, {"WIDGET"}}, {ITEMTYPE_DATA, {""}}}}});
    CMSF_Profile_PartInfo* pCommIfInfo =
        profile.Part("CommIfSection", SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO);
    CRuleProfile::Elems(pCommIfInfo, {{"Version", {{ITEMTYPE_DATATYPE, {"UINT16"}}, {ITEMTYPE_DATA, {"1"}}}},
                                      {"Gadget", {{ITEMTYPE_DATATYPE, {"GADGET"}}, {ITEMTYPE_DATA, {"1"}}}},
                                      {"Odd-Label", {{ITEMTYPE_DATATYPE, {"UINT16"}}, {ITEMTYPE_DATA, {"1"}}}}});

    const CCheckMessageArray messages = Check(profile);
    const QStringList errors = Errors(messages);
    const qsizetype fileError = errors.indexOf(QStringLiteral("40018 FileSection FileInfo 1"));
    const qsizetype commIfError = errors.indexOf(QStringLiteral("40018 CommIfSection CommIfInfo 1"));
    const qsizetype labelError = errors.indexOf(QStringLiteral("40014 CommIfSection CommIfInfo 2"));
    ASSERT_GE(fileError, 0) << Dump(messages);
    ASSERT_GE(commIfError, 0) << Dump(messages);
    ASSERT_GE(labelError, 0) << Dump(messages);
    EXPECT_LT(fileError, commIfError) << Dump(messages);
    EXPECT_LT(labelError, fileError) << Dump(messages);
}

// Within a group the rules are run item by item, yet each rule's messages
// come together in the group's rule order: here the duplicate label of the
// third member (the first rule) before the second rule's invalid label of
// the first, and a member the first rule failed is not judged again.
TEST_F(CCheckMessageOrderTest, AGroupsMessagesComeRuleByRule)
{
    CRuleProfile profile;
    CMSF_Profile_PartInfo* pParams =
        profile.Part("CommIfSection", SECTIONTYPE_COMM_IF, "Params", PARTTYPE_COMM_IF_PARAMETER);
    CRuleProfile::Elems(pParams, {{"Odd-Label", {}}, {"dup", {}}, {"dup", {}}, {"Odd-Label", {}}});

    const CCheckMessageArray messages = Check(profile);
    QStringList labelErrors;
    for (const QString& line : Errors(messages)) {
        if (line.startsWith(QLatin1String("40012 ")) || line.startsWith(QLatin1String("40014 ")))
            labelErrors.append(line);
    }
    EXPECT_EQ(labelErrors, (QStringList{QStringLiteral("40012 CommIfSection Params 2"),
                                        QStringLiteral("40012 CommIfSection Params 3"),
                                        QStringLiteral("40014 CommIfSection Params 0")}))
        << Dump(messages);
}

