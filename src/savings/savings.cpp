// The savings library; its windows and rules live beside this file.
namespace kop_savings_placeholder { }
