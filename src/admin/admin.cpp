// The admin library; its windows and rules live beside this file.
namespace kop_admin_placeholder { }
