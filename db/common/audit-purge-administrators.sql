SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
-- Judged on the user who logged on (session_user), never on the owner these functions run as: a purge is
-- for the members of the administrators' group (the built-in user type's, id 1) and for the owner, which
-- could remove the records anyway. The function keeps the callers it was granted to.
CREATE OR REPLACE FUNCTION AUDIT_PURGE_PAST(LAST_ID BIGINT, BEFORE_DAY TIMESTAMP) RETURNS BIGINT
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    ADMINISTRATORS TEXT;
BEGIN
    IF BEFORE_DAY > now() AT TIME ZONE 'UTC' THEN
        RAISE EXCEPTION 'only records dated before a day already begun are purged';
    END IF;
    SELECT lower(current_database() || ':' || NAME) INTO ADMINISTRATORS FROM CORLINTH.USERTYPES WHERE ID = 1;
    IF pg_has_role(session_user, current_user, 'MEMBER') OR EXISTS (SELECT 1 FROM pg_roles
        WHERE rolname = ADMINISTRATORS AND pg_has_role(session_user, oid, 'MEMBER')) THEN
        RETURN AUDIT_PURGE(LAST_ID, BEFORE_DAY);
    END IF;
    RAISE EXCEPTION 'only an administrator purges audit records';
END
$$;
