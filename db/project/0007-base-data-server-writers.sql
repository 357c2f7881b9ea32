-- PostgreSQL only
-- The program's role no longer writes audit records or signatures itself: functions with the owner's
-- rights take the next id, the server's time and the chain's hash (AuditChain) and refuse anything else.
-- The user is the laboratory user whose login role is connected (session_user); the program's own role,
-- shared until each user logs on as a role of its own, names the user it acts for.
-- The program's purge goes through AUDIT_PURGE_PAST, which refuses a day that has not begun. Functions
-- with the owner's rights look for tables in the caller's temporary schema last, never before their own.
@include audit-write.sql
