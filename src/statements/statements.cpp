// The statements library; its windows and rules live beside this file.
namespace kop_statements_placeholder { }
