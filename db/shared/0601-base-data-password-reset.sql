-- PostgreSQL only
-- An administrator gives a user a new password that is the user's only until the user chooses one at the
-- next log-on (the forced-change mark). Judged on the user who logged on, as a purge is: the owner and the
-- members of the administrators' group (the built-in user type's, id 1). The row and the role's verifier
-- are one change; the failure count starts again.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_RESET_PASSWORD(P_NAME VARCHAR, P_HASH VARCHAR, P_VERIFIER VARCHAR)
RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    ADMINISTRATORS TEXT;
BEGIN
    IF P_HASH IS NULL OR P_HASH !~ '^[$]argon2id[$]' THEN
        RAISE EXCEPTION 'a password is stored as its argon2id hash';
    END IF;
    IF P_VERIFIER IS NULL OR
        P_VERIFIER !~ '^SCRAM-SHA-256[$][0-9]+:[A-Za-z0-9+/=]+[$][A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'a role keeps only the SCRAM verifier of its password';
    END IF;
    SELECT lower(current_database() || ':' || NAME) INTO ADMINISTRATORS FROM USERTYPES WHERE ID = 1;
    IF NOT (pg_has_role(session_user, current_user, 'MEMBER') OR EXISTS (SELECT 1 FROM pg_roles
        WHERE rolname = ADMINISTRATORS AND pg_has_role(session_user, oid, 'MEMBER'))) THEN
        RAISE EXCEPTION 'only an administrator resets another user''s password';
    END IF;
    UPDATE USERS SET PWHASH = P_HASH, PWCHANGED = CURRENT_TIMESTAMP, FORCENEWPW = 1, FAILEDLOGONS = 0
    WHERE UPPER(NAME) = UPPER(P_NAME);
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    PERFORM USER_ROLE_SYNC(P_NAME, NULL);
    EXECUTE format('ALTER ROLE %I PASSWORD %L', USER_ROLE((SELECT NAME FROM USERS
        WHERE UPPER(NAME) = UPPER(P_NAME))), P_VERIFIER);
    RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION USER_RESET_PASSWORD(VARCHAR, VARCHAR, VARCHAR) FROM PUBLIC;

DO $$
DECLARE
    USERS_GROUP TEXT := lower(current_database()) || '_runtime';
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = USERS_GROUP) THEN
        EXECUTE format('GRANT EXECUTE ON FUNCTION USER_RESET_PASSWORD(VARCHAR, VARCHAR, VARCHAR) TO %I',
            USERS_GROUP);
    END IF;
END
$$;
