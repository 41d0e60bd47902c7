// The pictures of the program's bitmap resources that grid cells show.

#include "platform/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(Picture, BitmapsOfTheGridButtons)
{
    const QImage active = GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE).toImage();
    const QImage idle = GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE).toImage();
    const QImage dropDown = GetPictureFromBitmap(IDB_CELL_DROPDOWN).toImage();
    for (const QImage* pImage : {&active, &idle, &dropDown}) {
        ASSERT_FALSE(pImage->isNull());
        EXPECT_EQ(pImage->size(), QSize(16, 16));
    }
    // Each call makes a new picture of the same bitmap.
    EXPECT_EQ(GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE).toImage(), active);
    EXPECT_NE(active, idle);
    EXPECT_NE(idle, dropDown);
    EXPECT_TRUE(GetPictureFromBitmap(1).isNull());
    EXPECT_TRUE(GetPictureFromBitmap(370).isNull());
}
