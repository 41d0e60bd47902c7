#pragma once
// Which member of an information part stands for its label wherever one is
// asked for by label: the header, the tree's caption, the proposed file
// name and the date stamps all take the member a reader of the profile file
// finds, so that none of them shows a value the file does not hold.

#include <QString>

class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;

// Of the part's members of the label (any letter case), the first whose
// DATA has text, as the profile file holds only those; where none has, the
// first of the label. Null for a null part and where the part holds no
// member of the label.
CMSF_Profile_ElemInfo* FindInfoMember(CMSF_Profile_PartInfo* pPart, const QString& label);

// The first value of the member's DATA, as the header and the caption show
// it; empty for a null member and one without DATA.
QString InfoMemberText(const CMSF_Profile_ElemInfo* pElem);
