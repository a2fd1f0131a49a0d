namespace frontdesk_check_in {

void registerWindows() {}

} // namespace frontdesk_check_in
