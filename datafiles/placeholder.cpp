// Replaced by the record file layer.
namespace qx {}
