#pragma once
// The new-part dialog: name, comment and type of a new part of a section,
// with the values its type needs, checked and added through one add-part
// command. In replacement mode it adds a device-information replacement part
// to the first DEVICE section.

#include "editor/ProfileNodeRef.h"

#include <QDialog>
#include <QString>

class CCommonUtility;
class CMSF_Profile_SectionInfo;
class IEditorFrame;
class MyCEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

// A whole number as the dialog reads it: decimal, "0x" hexadecimal or
// leading-"0" octal, the whole text used; an empty text is 0. False when
// the text is not such a number.
bool ReadWholeNumber(const QString& text, qint32* pValue);

class CDialogNewPart : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 2601,
        IDC_NAME = 927,
        IDC_COMMENT = 929,
        IDC_PART_TYPE = 933,
        IDC_LABEL2 = 952,
        IDC_CONDITION_NUMBER = 949,
        IDC_RESULT_NUMBER = 951,
        IDC_ELEM_COUNT = 1057,
        IDC_ELEM_SPIN = 1058,
        IDC_CREATE = 931,
        IDC_CANCEL = 932,
    };
    // The scroll codes of the spin arrows.
    enum : int { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_OTHER = 8 };
    // The dialog's layouts.
    enum : int { LAYOUT_ORDINARY = 0, LAYOUT_CONDITION = 1, LAYOUT_LABEL2 = 2 };

    // selectedNode is the tree pane's selected section or part (ordinary mode).
    CDialogNewPart(IEditorFrame* pFrame, const CProfileNodeRef& selectedNode, QWidget* pParent = nullptr);
    ~CDialogNewPart() override;

    // Set by the opener of replacement mode before the dialog initialises.
    int m_bReplacementMode = 0;

    int OnInitDialog();
    int DoModal();
    void OnSelchangePartType();
    void OnChangeName();
    void OnCreate();
    void OnVScroll(int nCode);
    void ApplyLayout(int nLayout);
    static bool IsReplacementPartName(const QString& text);

    int m_bTypeChosen = 0;
    int m_bNameEdited = 0;
    int m_bNameForced = 0;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    int m_nLayout = LAYOUT_ORDINARY;

    QLineEdit* m_pName = nullptr;
    MyCEdit* m_pComment = nullptr;
    QListWidget* m_pPartType = nullptr;
    QLineEdit* m_pLabel2 = nullptr;
    QLineEdit* m_pConditionNumber = nullptr;
    QLineEdit* m_pResultNumber = nullptr;
    QLineEdit* m_pElemCount = nullptr;
    QScrollBar* m_pSpin = nullptr;
    QPushButton* m_pCreate = nullptr;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pNameCaption = nullptr;
    QLabel* m_pCommentCaption = nullptr;
    QLabel* m_pTypeCaption = nullptr;
    QLabel* m_pLabel2Caption = nullptr;
    QLabel* m_pConditionCaption = nullptr;
    QLabel* m_pResultCaption = nullptr;
    QLabel* m_pElemCountCaption = nullptr;

private:
    CCommonUtility* Utility() const;
    void ShowConditionFields(bool bShow);
    void ShowLabel2Field(bool bShow);
    void RefuseField(QLineEdit* pField);

    IEditorFrame* m_pFrame = nullptr;
    CProfileNodeRef m_selectedNode;
};

// Runs the dialog for the tree pane's selected node (bReplacement 0) or for a
// replacement part of the first DEVICE section (bReplacement 1).
int RunNewPartDialog(QWidget* pParent, IEditorFrame* pFrame, const CProfileNodeRef& selectedNode, int bReplacement);
