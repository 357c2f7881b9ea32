-- PostgreSQL only
-- The program logs each laboratory user on as the user's own login role; the program's role becomes the
-- group every user role is a member of, and holds what the program's sessions may do. A refused log-on has
-- no session to count it with: the log-on role, whose only right is USER_LOGON_FAILED, counts it, closes
-- the account and its role at the site's limit, and can do nothing else.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_LOGON_FAILED(P_NAME VARCHAR) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    FAILURES INTEGER;
BEGIN
    FAILURES := USER_COUNT_FAILURE(P_NAME, 0);
    IF FAILURES IS NOT NULL AND USER_CLOSE_LOCKED(P_NAME) = 1 THEN
        PERFORM USER_ROLE_SYNC(P_NAME, NULL);
    END IF;
    RETURN FAILURES;
END
$$;
REVOKE ALL ON FUNCTION USER_LOGON_FAILED(VARCHAR) FROM PUBLIC;

-- The groups a user's role is a member of, kept in step with the account after USER_ROLE_SYNC: the
-- program's role, once it is there. Null when there is no such user or role.
CREATE OR REPLACE FUNCTION USER_ROLE_GROUPS(P_NAME VARCHAR) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    ROLE_NAME TEXT := USER_ROLE(P_NAME);
    USERS_GROUP TEXT := lower(current_database()) || '_runtime';
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ROLE_NAME) THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = USERS_GROUP) AND
        NOT pg_has_role(ROLE_NAME, USERS_GROUP, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', USERS_GROUP, ROLE_NAME);
    END IF;
    RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION USER_ROLE_GROUPS(VARCHAR) FROM PUBLIC;
