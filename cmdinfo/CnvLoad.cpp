// The reading half of the conversion nodes: parsing generated elements back
// into nodes, checking that they have the generated shape, and making editor
// rows from them. The editor cannot read its generated data back yet; every
// such step reports CNVSTATUS_NOT_READABLE, which a load treats as a failed
// load, so nothing is shown or removed on the strength of a partial reading.

#include "cmdinfo/CnvCommand.h"

int CCnvCommandCommon::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCommandCommon::Validate() { return CNVSTATUS_NOT_READABLE; }
int CCnvCommandCommon::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }

int CCnvCommandErrorClear::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCommandErrorClear::Validate() { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdMsgTypeOTHER::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdMsgTypeOTHER::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdMsgTypeOTHER::Validate() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdMsgTypeOTHER::MakeDataRow(CDataCmdArray*, const CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdCInfoPart::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdCInfoPart::Validate() { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdBlockPart::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockPart::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockPart::Validate() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockPart::MakeFixedValueRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockPart::ParseFixedValues(QList<QPair<QString, QString>>*) const { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdBlockArg::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockArg::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockArg::Validate() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockArg::ParseMembers() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockArg::ParseEntries() { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdBlockStruct::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockStruct::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockStruct::Validate() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockStruct::ParseEntries() { return CNVSTATUS_NOT_READABLE; }

int CCnvCmdBlockEnum::Parse() { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockEnum::MakeRows(CDataCmdArray*) { return CNVSTATUS_NOT_READABLE; }
int CCnvCmdBlockEnum::Validate() { return CNVSTATUS_NOT_READABLE; }
