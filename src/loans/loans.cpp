// The loans library; its windows and rules live beside this file.
namespace kop_loans_placeholder { }
