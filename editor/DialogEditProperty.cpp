/*
 * Lets the user rename a section or part and edit its comment, counts or second label, then hands
 * the accepted values to CommandManager as one command. The constructor lays out the full set of
 * controls; OnInitDialog hides or moves those the node does not need and remembers the original
 * values. On OK, CheckInput compares the boxes with those originals and fills an ST_NODE_PROPERTY,
 * which OnOK passes to a CChgProCommand. OnInitDialog has to run before exec, as DoModal arranges,
 * because it loads the texts and sets m_nPartType and m_bLabel2Shown, on which the checks depend.
 */
#include "editor/DialogEditProperty.h"

#include "core/HoldableText.h"

#include "core/CommonUtility.h"
#include "model/DeviceModelKind.h"
#include "core/EventGuard.h"
#include "core/PluginCall.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "editor/NodeNameRules.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/NumberScan.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

constexpr unsigned IDS_TITLE = 2801;
constexpr unsigned IDS_SECTION_NAME = 2802;
constexpr unsigned IDS_SECTION_COMMENT = 2803;
constexpr unsigned IDS_PART_NAME = 2804;
constexpr unsigned IDS_PART_COMMENT = 2805;
constexpr unsigned IDS_RESULT_NUMBER = 2607;
constexpr unsigned IDS_LABEL2 = 2608;
constexpr unsigned IDS_CONDITION_NUMBER = 2610;
constexpr unsigned IDS_SPECIAL_NAME_REFUSED = 10053;
constexpr unsigned IDS_BAD_LABEL2 = 10054;
constexpr unsigned IDS_LABEL2_USED = 10055;
constexpr unsigned IDS_BAD_CONDITION_NUMBER = 10049;
constexpr unsigned IDS_BAD_RESULT_NUMBER = 10050;
constexpr unsigned IDS_CONDITIONS_LOWERED = 10051;
constexpr unsigned IDS_RESULTS_LOWERED = 10052;
const QString kSpecialToolInfo = QStringLiteral("P_SpecialToolInfo");

// The template's size and places; the smaller layout of sections and most
// parts comes from the same coordinates.
constexpr int kWidth = 330;
constexpr int kHeight = 300;
constexpr int kSmallHeight = 260;
constexpr int kFieldX = 40;
constexpr int kFieldWidth = 250;
constexpr int kFieldHeight = 24;
constexpr int kButtonWidth = 95;
constexpr int kButtonHeight = 26;

QLabel* Caption(QWidget* pParent, int x, int y, int width = kFieldWidth)
{
    auto* pLabel = new QLabel(pParent);
    pLabel->setGeometry(x, y, width, 18);
    return pLabel;
}

QLineEdit* Box(QWidget* pParent, int id, int x, int y, int width = kFieldWidth)
{
    auto* pBox = new QLineEdit(pParent);
    pBox->setGeometry(x, y, width, kFieldHeight);
    pBox->setProperty("controlId", id);
    return pBox;
}

void Refuse(QLineEdit* pBox)
{
    pBox->setFocus();
    pBox->selectAll();
}

}  // namespace

// The number must use up the whole text: for "12a" the scan ends at 2 while the size is 3, so it
// is refused. *pValue is written only on success; 0, 33 and negative numbers return false and
// leave it alone.
bool CDialogEditProperty::ReadCount(const QString& text, quint32* pValue)
{
    const ST_NUMBER_SCAN scan = ScanNumber(text, 0);
    if (scan.end == 0 || scan.end != text.size())
        return false;
    const qint32 value = scan.Signed();
    if (value < 1 || value > 32)
        return false;
    *pValue = static_cast<quint32>(value);
    return true;
}

CDialogEditProperty::CDialogEditProperty(IEditorFrame* pFrame, const CProfileNodeRef& node, QWidget* pParent)
    : QDialog(pParent), m_pNodeInfo(node), m_pFrame(pFrame)
{
    setFixedSize(kWidth, kHeight);
    m_pNameCaption = Caption(this, kFieldX, 20);
    m_pName = Box(this, IDC_NAME, kFieldX, 40);
    m_pCommentCaption = Caption(this, kFieldX, 80);
    m_editComment = Box(this, IDC_COMMENT, kFieldX, 100);
    // The second label starts on the same spot as the comment (y 80 and 100). OnInitDialog must
    // hide the label box or move the comment down, or the two would cover each other.
    m_pLabel2Caption = Caption(this, kFieldX, 80);
    m_pLabel2 = Box(this, IDC_LABEL2, kFieldX, 100);
    m_pConditionCaption = Caption(this, kFieldX, 150, 136);
    m_pConditionNumber = Box(this, IDC_CONDITION_NUMBER, kFieldX, 170, 110);
    m_pResultCaption = Caption(this, 180, 150, 120);
    m_pResultNumber = Box(this, IDC_RESULT_NUMBER, 180, 170, 110);
    m_pOK = new QPushButton(this);
    m_pOK->setGeometry(55, 240, kButtonWidth, kButtonHeight);
    m_pOK->setDefault(true);
    m_pCancel = new QPushButton(this);
    m_pCancel->setGeometry(180, 240, kButtonWidth, kButtonHeight);

    // OnOK runs inside RunGuarded because its name checks can reach the format plug-in. The change
    // handlers below only switch the OK button and are connected directly.
    connect(m_pOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnOK(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
    connect(m_pConditionNumber, &QLineEdit::textChanged, this, [this] { OnChangeConditionNumber(); });
    connect(m_pResultNumber, &QLineEdit::textChanged, this, [this] { OnChangeResultNumber(); });
}

CDialogEditProperty::~CDialogEditProperty() = default;

int CDialogEditProperty::FirstDeviceModelKind() const
{
    const CCommonUtility* pUtility = m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
    return pUtility ? pUtility->GetDeviceModelKind() : DEVICEMODELKIND_NONE;
}

// Clearing a box that holds text fires its change handler, which would disable OK. OnInitDialog
// calls this while the boxes are still empty and before it fills in the name.
void CDialogEditProperty::HideCountBoxes()
{
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pConditionCaption), static_cast<QWidget*>(m_pResultCaption)})
        pWidget->hide();
    for (QLineEdit* pBox : {m_pConditionNumber, m_pResultNumber}) {
        pBox->clear();
        pBox->hide();
    }
}

// Resets m_bLabel2Shown along with the box, so CheckInput keeps the part's stored second label
// instead of reading the cleared box.
void CDialogEditProperty::HideLabel2Box()
{
    m_pLabel2Caption->hide();
    m_pLabel2->clear();
    m_pLabel2->hide();
    m_bLabel2Shown = 0;
}

// The buttons move up to y 190, into the row of the count boxes, which reach from y 170 to 194.
// Those boxes therefore have to be hidden whenever this layout is used.
void CDialogEditProperty::UseSmallLayout()
{
    setFixedSize(kWidth, kSmallHeight);
    m_pOK->move(55, 190);
    m_pCancel->move(180, 190);
    HideCountBoxes();
    HideLabel2Box();
}

int CDialogEditProperty::OnInitDialog()
{
    // Refused before it shows: the name checks of OK ask the format plug-in.
    const CCommonUtility* pUtility = m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
    if (!pUtility)
        throw CPluginsNotLoadedError();
    const bool bWideLabels = IsLongNameFormatKind(pUtility->GetFormatPluginKind());
    // The limits are set before any text goes in, since setText cuts the text to the limit in
    // force at that time.
    m_pName->setMaxLength(bWideLabels ? 64 : 32);
    m_editComment->setMaxLength(255);
    m_pLabel2->setMaxLength(bWideLabels ? 128 : 32);
    m_pConditionCaption->setText(LoadResourceString(IDS_CONDITION_NUMBER));
    m_pResultCaption->setText(LoadResourceString(IDS_RESULT_NUMBER));
    m_pLabel2Caption->setText(LoadResourceString(IDS_LABEL2));
    m_pOK->setText(LoadResourceString(IDS_BUTTON_OK));
    m_pCancel->setText(LoadResourceString(IDS_BUTTON_CANCEL));
    setWindowTitle(LoadResourceString(IDS_TITLE));

    if (!m_pNodeInfo)
        return 1;
    if (const CMSF_Profile_SectionInfo* pSection = m_pNodeInfo.Section()) {
        m_pNameCaption->setText(LoadResourceString(IDS_SECTION_NAME));
        m_pCommentCaption->setText(LoadResourceString(IDS_SECTION_COMMENT));
        UseSmallLayout();
        m_pName->setText(pSection->m_strLabel);
        m_editComment->setText(pSection->m_strComment);
    } else {
        const CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part();
        m_pNameCaption->setText(LoadResourceString(IDS_PART_NAME));
        m_pCommentCaption->setText(LoadResourceString(IDS_PART_COMMENT));
        m_nPartType = pPart->m_dwPartType;
        const int nDeviceKind = FirstDeviceModelKind();
        // A CONDITION part keeps the full layout: the comment on the second row, the two counts on
        // the third. The original counts are kept so CheckInput can tell when one is lowered.
        if (m_nPartType == PARTTYPE_CONDITION) {
            HideLabel2Box();
            m_nOrgConditionNumber = pPart->m_dwConditionNumber;
            m_nOrgResultNumber = pPart->m_dwResultNumber;
            m_pConditionNumber->setText(QString::number(m_nOrgConditionNumber));
            m_pResultNumber->setText(QString::number(m_nOrgResultNumber));
        } else if (m_nPartType == PARTTYPE_STRUCT && IsToolFileKind(nDeviceKind)) {
            // The comment moves down to the third row, which the hidden count boxes leave free,
            // and the second label takes its former place.
            m_pCommentCaption->move(40, 150);
            m_editComment->move(40, 170);
            HideCountBoxes();
            m_bLabel2Shown = 1;
            m_pLabel2->setText(pPart->m_strLabel2);
            m_strOrgLabel2 = pPart->m_strLabel2;
        } else {
            UseSmallLayout();
            if (m_nPartType == PARTTYPE_DEVICE_INFO && pPart->m_pParentSection) {
                // The count includes this part itself, so 1 means it is the section's sole
                // device-information part. For other part types it stays 0, and the rule on the
                // special name in CheckInput does not apply.
                for (const CMSF_Profile_PartInfo* pSibling : pPart->m_pParentSection->m_arrParts) {
                    if (pSibling && pSibling->m_dwPartType == PARTTYPE_DEVICE_INFO)
                        ++m_nDeviceInfoCount;
                }
                // The special tool information keeps its name while a second
                // device-information part exists.
                if (pPart->m_strLabel == kSpecialToolInfo && m_nDeviceInfoCount >= 2)
                    m_pName->setEnabled(false);
            }
        }
        m_pName->setText(pPart->m_strLabel);
        m_editComment->setText(pPart->m_strComment);
    }
    // Read back from the box rather than from the node, so a name cut by setMaxLength still
    // compares as unchanged when the user has not touched it.
    m_strOrgName = m_pName->text();
    return 1;
}

void CDialogEditProperty::OnChangeName()
{
    m_pOK->setEnabled(!m_pName->text().isEmpty());
}

void CDialogEditProperty::OnChangeConditionNumber()
{
    m_pOK->setEnabled(!m_pConditionNumber->text().isEmpty());
}

void CDialogEditProperty::OnChangeResultNumber()
{
    m_pOK->setEnabled(!m_pResultNumber->text().isEmpty());
}

// Stops at the first failure, and property is written only after the last check, so a refused
// attempt leaves the record untouched. The name comes first, then the second label, then the
// counts.
unsigned CDialogEditProperty::CheckInput(ST_NODE_PROPERTY& property)
{
    // What a paste put into the fields and no profile file can hold is left
    // out before any rule looks at the texts.
    CNonXmlCharDrop drop;
    const QString name = drop.Take(m_pName->text());
    if (HasNonAscii(name)) {
        ShowMessage({}, IDS_NOT_ASCII, MB_OK);
        Refuse(m_pName);
        return IDS_NOT_ASCII;
    }
    const QString comment = drop.Take(m_editComment->text());
    const bool bSection = m_pNodeInfo.IsSection();
    CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part();
    CMSF_Profile_SectionInfo* pSection = m_pNodeInfo.OwnSection();

    // A change of letter case alone is no new name.
    if (name.compare(m_strOrgName, Qt::CaseInsensitive) != 0) {
        // The comparison here is case-sensitive, unlike the one above. The message only informs:
        // whichever button is pressed, the name is refused.
        if (m_nDeviceInfoCount == 1 && name == kSpecialToolInfo) {
            ShowQuestion({}, IDS_SPECIAL_NAME_REFUSED, MB_OKCANCEL | MB_ICONERROR);
            return IDS_SPECIAL_NAME_REFUSED;
        }
        const void* pParent = bSection ? static_cast<const void*>(pSection->m_pParentProfile)
                                       : static_cast<const void*>(pSection);
        const int result = m_pFrame ? m_pFrame->CheckNodeName(name, pParent, 0) : 0;
        if (result == 1) {
            ShowMessage({name}, IDS_NAME_USED, MB_ICONERROR);
            return IDS_NAME_USED;
        }
        if (result >= 2 && result <= 4) {
            ShowMessage({LoadResourceString(IDS_NEW_LINE) + name + LoadResourceString(NameRuleReasonId(result))},
                        IDS_LABEL_RULES, MB_ICONERROR);
            return IDS_LABEL_RULES;
        }
        if (result != 0) {
            ShowMessage({QString()}, IDS_LABEL_RULES, MB_ICONERROR);
            return IDS_LABEL_RULES;
        }
    }

    // A part whose label box is hidden passes on its stored second label, so the command gets that
    // text rather than the content of the cleared box.
    QString label2 = pPart ? pPart->m_strLabel2 : QString();
    if (pPart && m_nPartType == PARTTYPE_STRUCT && m_bLabel2Shown) {
        label2 = drop.Take(m_pLabel2->text());
        if (label2 != m_strOrgLabel2) {
            const int result = m_pFrame ? m_pFrame->CheckNodeName(label2, pSection, 2) : 0;
            // Code 1 is let through here, because the loop below decides on duplicates by
            // comparing the second labels of STRUCT parts only.
            if (result != 0 && result != 1) {
                ShowMessage({label2}, IDS_BAD_LABEL2, MB_ICONERROR);
                Refuse(m_pLabel2);
                return IDS_BAD_LABEL2;
            }
            if (!label2.isEmpty() && pSection) {
                // The part being edited needs no exclusion: it still holds m_strOrgLabel2, and
                // label2 is known to differ from it. An empty label skips the search, so several
                // parts may go without one.
                for (const CMSF_Profile_PartInfo* pOther : pSection->m_arrParts) {
                    if (pOther && pOther->m_dwPartType == PARTTYPE_STRUCT && pOther->m_strLabel2 == label2) {
                        ShowMessage({}, IDS_LABEL2_USED, MB_ICONERROR);
                        Refuse(m_pLabel2);
                        return IDS_LABEL2_USED;
                    }
                }
            }
        }
    }

    quint32 nConditions = 0;
    quint32 nResults = 0;
    if (pPart && m_nPartType == PARTTYPE_CONDITION) {
        if (!ReadCount(m_pConditionNumber->text(), &nConditions)) {
            ShowMessage({m_pConditionNumber->text()}, IDS_BAD_CONDITION_NUMBER, MB_ICONERROR);
            Refuse(m_pConditionNumber);
            return IDS_BAD_CONDITION_NUMBER;
        }
        if (!ReadCount(m_pResultNumber->text(), &nResults)) {
            ShowMessage({m_pResultNumber->text()}, IDS_BAD_RESULT_NUMBER, MB_ICONERROR);
            Refuse(m_pResultNumber);
            return IDS_BAD_RESULT_NUMBER;
        }
        // Fewer columns drop items: one question, conditions first.
        unsigned question = 0;
        // Going from 5 conditions and 4 results to 3 and 2 asks only about the conditions. Cancel
        // returns the question's id, which OnOK treats like an error, so the dialog stays open
        // with the typed values.
        if (nConditions < m_nOrgConditionNumber)
            question = IDS_CONDITIONS_LOWERED;
        else if (nResults < m_nOrgResultNumber)
            question = IDS_RESULTS_LOWERED;
        if (question && ShowQuestion({}, question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return question;
    }

    property.strName = name;
    property.strComment = comment;
    property.strLabel2 = label2;
    property.nConditionNumber = nConditions;
    property.nResultNumber = nResults;
    drop.Tell();
    return 0;
}

// Also without any change a command goes into the history.
void CDialogEditProperty::OnOK()
{
    if (!m_pNodeInfo)
        return;
    ST_NODE_PROPERTY property;
    if (CheckInput(property) != 0)
        return;
    std::unique_ptr<CChgProCommand> pCommand(
        dynamic_cast<CChgProCommand*>(CreateCommand(GetCommandRegistry(), "CChgProCommand")));
    if (!pCommand)
        return;
    pCommand->SetData(m_pFrame, m_pNodeInfo, property);
    // release() gives the command to the manager; until then the unique_ptr frees it if SetData
    // throws.
    CommandManager::GetInstance()->Execute(pCommand.release());
    accept();
}

int CDialogEditProperty::DoModal()
{
    // An exception from OnInitDialog leaves here before exec, so the dialog is never shown.
    OnInitDialog();
    return exec();
}

int RunEditPropertyDialog(QWidget* pParent, IEditorFrame* pFrame, const CProfileNodeRef& node)
{
    CDialogEditProperty dialog(pFrame, node, pParent);
    return dialog.DoModal();
}
