#pragma once
// The dialog classes the routing table names that are not built yet. Whoever builds one
// registers it and deletes its line from the list in the same commit.
#include <string_view>
#include <vector>

const std::vector<std::string_view>& PendingDialogClasses();
