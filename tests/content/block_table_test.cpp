#include <gtest/gtest.h>

#include "content/BlockTable.h"

namespace Cubrix {
namespace {

const BlockTable& Shipped() {
    static const BlockTable table = BlockTable::LoadShipped();
    return table;
}

TEST(BlockTable, ShippedTableParsesWithoutErrors) {
    const BlockTable& table = Shipped();
    for (const std::string& error : table.errors) ADD_FAILURE() << error;
    ASSERT_GT(table.rows.size(), 900u);
    for (size_t i = 0; i < table.rows.size(); ++i) EXPECT_EQ(table.rows[i].id, i);
}

}  // namespace
}  // namespace Cubrix
