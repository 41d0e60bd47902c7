#pragma once
// Creation commands: add a new part to a section, or a new section with its
// information part to the profile. The setup builds the whole node in memory;
// Execute hangs it into the profile and Undo takes it out again.

#include "editor/Command.h"
#include "editor/NodeCommands.h"
#include "model/AddPartInfo.h"

#include <QString>

class IEditorFrame;
class CCommonUtility;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;
struct _ST_CT_ELEM_INFO;

class CAddPartCommand : public BaseCommand
{
public:
    CAddPartCommand() = default;

    bool Execute() override;
    bool Undo() override;

    // Builds the part and its elements; the profile is not touched yet. A
    // device-information replacement part copies the elements of the first
    // DEVICE section's DEVICE_INFO part and throws CInvalidArgException when
    // there is none.
    void CreatePart(IEditorFrame* pFrame, quint32 dwPartType, CMSF_Profile_SectionInfo* pSection,
                    _ST_ADD_PART_INFO info);

    CMSF_Profile_SectionInfo* m_pSectionInfo = nullptr;
    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    // The part while it is outside the profile.
    COwnedNode m_pOwnedPart;
    QString m_strLabel;
    IEditorFrame* m_pMainFrame = nullptr;
};

class CAddSecCommand : public BaseCommand
{
public:
    CAddSecCommand() = default;

    bool Execute() override;
    bool Undo() override;

    // Builds the section with its information part and the part's template
    // elements; throws CInvalidArgException when no format plug-in is loaded
    // and the part type has templates.
    void CreateSection(IEditorFrame* pFrame, quint32 dwSectionType, QString strSectionLabel,
                       QString strSectionComment, QString strInfoLabel, QString strInfoComment);
    // Appends the plug-ins' template elements of the information part type.
    static void AddTemplateElements(CCommonUtility* pUtility, CMSF_Profile_PartInfo* pPart, quint32 dwInfoPartType);
    // Gives the element the LABEL2, CATEGORY, NAME, DATATYPE and DATA items of the row.
    static void SetTemplateItems(CMSF_Profile_ElemInfo* pElem, const _ST_CT_ELEM_INFO& row);

    CMSF_Profile_SectionInfo* m_pSectionInfo = nullptr;
    // The section while it is outside the profile.
    COwnedNode m_pOwnedSection;
    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    QString m_strLabel;
    IEditorFrame* m_pMainFrame = nullptr;
};

// Adds a part of that type and label at the end of the section through an
// add-part command, created by its class name and executed by the command
// manager, so that the part is in the editor's history. The new part, or
// null when the command could not run (no frame or no section, for one).
CMSF_Profile_PartInfo* AddPartByCommand(IEditorFrame* pFrame, CMSF_Profile_SectionInfo* pSection,
                                        const QString& label, quint32 dwPartType);
