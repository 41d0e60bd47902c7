#pragma once
// The property dialog of a section or part: name and comment, the condition
// and result counts of a CONDITION part and, for some device models, the
// second label of a STRUCT part. OK checks what was typed and hands it to one
// property command; every refusal leaves the dialog open.

#include "editor/PropertyCommand.h"

#include <QDialog>
#include <QString>

class IEditorFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class CDialogEditProperty : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 316,
        IDC_NAME_CAPTION = 925,
        IDC_NAME = 922,
        IDC_COMMENT_CAPTION = 924,
        IDC_COMMENT = 923,
        IDC_CONDITION_CAPTION = 1053,
        IDC_CONDITION_NUMBER = 947,
        IDC_RESULT_CAPTION = 1054,
        IDC_RESULT_NUMBER = 948,
        IDC_LABEL2_CAPTION = 1055,
        IDC_LABEL2 = 950,
    };

    // pNode is the tree pane's selected section or part.
    CDialogEditProperty(IEditorFrame* pFrame, const CProfileNodeRef& node, QWidget* pParent = nullptr);
    ~CDialogEditProperty() override;

    int OnInitDialog();
    int DoModal();
    // Checks the boxes; on success executes the property command and closes.
    void OnOK();
    // The checks of OK: 0 and the record filled when the input is accepted,
    // otherwise the id of the message shown (the box concerned has the focus).
    unsigned CheckInput(ST_NODE_PROPERTY& property);
    // Each box enables OK while it holds text.
    void OnChangeName();
    void OnChangeConditionNumber();
    void OnChangeResultNumber();

    // A count box's text: a whole number of automatic base (decimal, "0x"
    // hexadecimal, leading-"0" octal; leading blanks allowed) from 1 to 32,
    // the whole text used.
    static bool ReadCount(const QString& text, quint32* pValue);

    CProfileNodeRef m_pNodeInfo;
    QString m_strOrgName;
    QString m_strOrgLabel2;
    quint32 m_nOrgConditionNumber = 0;
    quint32 m_nOrgResultNumber = 0;
    quint32 m_nPartType = 0;
    int m_nDeviceInfoCount = 0;
    QLineEdit* m_editComment = nullptr;

    QLabel* m_pNameCaption = nullptr;
    QLineEdit* m_pName = nullptr;
    QLabel* m_pCommentCaption = nullptr;
    QLabel* m_pConditionCaption = nullptr;
    QLineEdit* m_pConditionNumber = nullptr;
    QLabel* m_pResultCaption = nullptr;
    QLineEdit* m_pResultNumber = nullptr;
    QLabel* m_pLabel2Caption = nullptr;
    QLineEdit* m_pLabel2 = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;

private:
    void UseSmallLayout();
    void HideCountBoxes();
    void HideLabel2Box();
    int FirstDeviceModelKind() const;

    IEditorFrame* m_pFrame = nullptr;
    // The second-label box is part of this run's layout.
    int m_bLabel2Shown = 0;
};

// Runs the dialog modally for the node; the dialog's result.
int RunEditPropertyDialog(QWidget* pParent, IEditorFrame* pFrame, const CProfileNodeRef& node);
