// The printer maker's private-enterprise number N: the maker's private
// subtree is 1.3.6.1.4.1.N. Tests build their agents' OIDs from it too.
#pragma once

#define TLQ550_PRIVATE_ENTERPRISE_NUMBER "32473"

// 1.3.6.1.4.1.N, no trailing dot.
#define TLQ550_PRIVATE_SUBTREE "1.3.6.1.4.1." TLQ550_PRIVATE_ENTERPRISE_NUMBER
