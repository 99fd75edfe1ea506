// The master library; its windows and rules live beside this file.
namespace kop_master_placeholder { }
