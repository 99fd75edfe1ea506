// The deposits library; its windows and rules live beside this file.
namespace kop_deposits_placeholder { }
