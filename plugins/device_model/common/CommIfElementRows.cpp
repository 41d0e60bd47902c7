/*
 * Builds the row records from a plug-in's constant table, one row per entry in table order, and
 * resolves the text ids through whichever string table is selected at the time of the call.
 */
#include "plugins/device_model/common/CommIfElementRows.h"

#include "plugins/device_model/common/PluginModule.h"

CElemInfoArray MakeCommIfElementRows(std::span<const ST_COMM_IF_ELEMENT> elements,
                                     const char* servedType)
{
    CElemInfoArray rows;
    rows.reserve(qsizetype(elements.size()));
    for (const ST_COMM_IF_ELEMENT& element : elements) {
        _ST_CT_ELEM_INFO row;
        row.strLabel = QString::fromLatin1(element.label);
        // The element's name goes into its LABEL2, its comment into its NAME.
        row.strLabel2 = LoadStringOrEmpty(element.nameId);
        row.strCategory = LoadStringOrEmpty(element.categoryId);
        row.strName = LoadStringOrEmpty(element.commentId);
        row.strDatatype = QString::fromLatin1(element.dataType);
        if (element.data)
            row.vecData.push_back(QString::fromLatin1(element.data));
        rows.append(row);
    }
    // Appended after any value the first entry has from its own data, so it is the first value
    // only when that entry's data is null.
    if (servedType && !rows.isEmpty())
        rows.first().vecData.push_back(QString::fromLatin1(servedType));
    return rows;
}
