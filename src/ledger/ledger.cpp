// The ledger library; its windows and rules live beside this file.
namespace kop_ledger_placeholder { }
